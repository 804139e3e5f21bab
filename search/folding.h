#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// What people type finds the Kazakh text: case does not matter, the Kazakh letters match the
// Russian letters typed in their place on a Russian keyboard, Latin look-alikes match Cyrillic
// and ё matches е. Folding keeps every character's position, so a match in folded text is a
// match at the same place in the original.
namespace search {

// `text` folded character by character; the result is exactly as long as `text`.
QString folded(QStringView text);

// The start of every occurrence of `query` in `text`, both folded, in order, not overlapping.
// An empty query matches nowhere.
std::vector<qsizetype> matchesIn(QStringView text, QStringView query);

} // namespace search
