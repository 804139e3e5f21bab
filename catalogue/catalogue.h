#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace catalogue {

// What DocumentNumberAt answers besides a document number (1 to 150).
inline constexpr int CategoryMark = 0;
inline constexpr int NoSuchNode = -1;

inline constexpr int NodeCount = 175;
inline constexpr int CategoryCount = 25;
inline constexpr int DocumentCount = 150;

enum class Kind { Category, Document };

// One node of the fixed catalogue. The table lists the nodes in pre-order, so a node's position
// in it is its absolute index; `documentNumber` is the binding laid down with the catalogue
// (CategoryMark for a category).
struct Node {
    Kind kind;
    int documentNumber;
    const char16_t* caption;

    QStringView captionView() const { return QStringView(caption); }
    // Indexes into the tree's 16 x 16 image list.
    int imageIndex() const { return kind == Kind::Category ? 3 : 0; }
    int selectedImageIndex() const { return kind == Kind::Category ? 2 : 0; }
    int expandedImageIndex() const { return 0; }
};

// All 175 nodes in pre-order.
std::span<const Node> nodes();

// The document number bound to the node at `absoluteIndex`, CategoryMark for a category node,
// NoSuchNode for an index outside 0 to 174.
int DocumentNumberAt(int absoluteIndex);

// The caption of the node at `absoluteIndex`, exactly as laid down; empty outside the catalogue.
QString captionAt(int absoluteIndex);

// The caption of document `number` (1 to 150); empty for any other number.
QString documentCaption(int number);

} // namespace catalogue
