#include "ui/captiondelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace ui {

void CaptionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QString caption = item.text;
    // Without its text the style places the caption's room without measuring it.
    item.text.clear();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    if (caption.isEmpty())
        return;

    // Kept per font weight: a caption laid out for one weight is laid out again for another.
    const QString key = item.font.bold() ? caption + u'\x01' : caption;
    auto found = m_captions.find(key);
    if (found == m_captions.end()) {
        found = m_captions.insert(key, QStaticText(caption));
        found->setTextFormat(Qt::PlainText);
        found->setPerformanceHint(QStaticText::AggressiveCaching);
    }
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(textRect);
    // Where the style puts a caption: past its margin, centred in the row's height.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QSizeF size = found->size();
    painter->drawStaticText(
        QPointF(textRect.left() + margin, textRect.top() + (textRect.height() - size.height()) / 2),
        *found);
    painter->restore();
}

} // namespace ui
