#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace ui {

// Paints the tree's captions from text laid out once: the standard delegate lays every visible
// caption out again on every paint, which is most of what a keystroke in the search field costs.
// Everything else (the selection, the icon, the focus frame) is painted by the style as before.
class CaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    mutable QHash<QString, QStaticText> m_captions;
};

} // namespace ui
