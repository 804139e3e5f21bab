#include "ui/firstscreen.h"

#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A line holds no more letters than fit at this share of the font's size each: narrower than
// the documents' faces set their letters, so lines are counted short and the screen full.
constexpr double NarrowLetter = 0.42;
// How much of the view's height the shown blocks must fill, by that estimate.
constexpr double Screens = 1.0;

} // namespace

FirstScreen::FirstScreen()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { reveal(); });
}

void FirstScreen::hideBelow(QTextEdit& view)
{
    m_hiddenFrom = -1; // what was hidden went with the text the document held
    QTextDocument& document = *view.document();
    const QWidget& viewport = *view.viewport();
    const double width = std::max(1, viewport.width());
    const double enough = Screens * viewport.height();
    const double pixelsPerPoint = viewport.logicalDpiY() / 72.0;
    double height = 0;
    QTextBlock block = document.begin();
    for (; block.isValid() && height < enough; block = block.next()) {
        // A block's size is its first letters'; a block in a table cell counts as a line of
        // its own, as if the cells stood one under the other.
        const double points = block.begin().atEnd()
                                  ? block.charFormat().fontPointSize()
                                  : block.begin().fragment().charFormat().fontPointSize();
        const double pixels = (points > 0 ? points : 12) * pixelsPerPoint;
        const double perLine = std::max(1.0, width / (NarrowLetter * pixels));
        const double lines = std::max(1.0, std::ceil(block.length() / perLine));
        height += lines * pixels;
    }
    if (!block.isValid())
        return; // all of it fits
    m_view = &view;
    m_hiddenFrom = block.position();
    for (; block.isValid(); block = block.next())
        block.setVisible(false);
    m_timer.start();
}

void FirstScreen::reveal()
{
    m_timer.stop();
    const int from = m_hiddenFrom;
    m_hiddenFrom = -1;
    if (!m_view || from < 0)
        return;
    QTextDocument* document = m_view->document();
    if (from >= document->characterCount())
        return; // emptied and filled with another text since
    for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next())
        block.setVisible(true);
    document->markContentsDirty(from, document->characterCount() - from);
    if (m_view->textCursor().position() >= from)
        m_view->ensureCursorVisible();
}

} // namespace ui
