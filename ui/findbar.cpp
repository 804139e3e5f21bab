#include "ui/findbar.h"

#include "search/folding.h"
#include "search/index.h"
#include "ui/clearbutton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace ui {

FindBar::FindBar(QTextEdit* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setAccessibleName(tr("Find in the document"));
    addClearButton(m_field);
    m_field->installEventFilter(this);
    layout->addWidget(m_field, 1);
    const auto button = [this, layout](const QString& name, const QString& text,
                                       const QString& what) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setAccessibleName(what);
        b->setToolTip(what);
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("FindPrevious"), QStringLiteral("▲"),
                   tr("Previous match (Shift+F3)")),
            &QToolButton::clicked, this, &FindBar::previous);
    connect(button(QStringLiteral("FindNext"), QStringLiteral("▼"), tr("Next match (F3)")),
            &QToolButton::clicked, this, &FindBar::next);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    layout->addWidget(m_count);
    connect(
        button(QStringLiteral("FindClose"), QStringLiteral("✕"), tr("Close the find bar (Esc)")),
        &QToolButton::clicked, this, &FindBar::closeBar);
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        m_searchWords.clear();
        find();
    });
    hide();
}

void FindBar::open()
{
    setVisible(true);
    m_field->setFocus();
    m_field->selectAll();
    find();
}

void FindBar::showSearch(const QString& query)
{
    m_searchWords = search::queryWords(query);
    {
        const QSignalBlocker quiet(m_field);
        m_field->setText(query);
    }
    setVisible(true);
    find();
}

void FindBar::closeBar()
{
    setVisible(false);
    m_searchWords.clear();
    m_matches.clear();
    m_current = -1;
    m_view->setExtraSelections({});
    m_view->setFocus();
}

void FindBar::refresh(bool keepPlace)
{
    if (isVisible())
        find(keepPlace ? std::max(m_current, 0) : 0);
}

void FindBar::find(int current)
{
    m_matches.clear();
    m_current = -1;
    const QString query = m_field->text();
    const QTextDocument* document = m_view->document();
    // Paragraph by paragraph (table cells included): a match does not run across paragraphs.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (m_searchWords.isEmpty()) {
            for (const qsizetype at : search::matchesIn(block.text(), query))
                m_matches.push_back({block.position() + int(at), int(query.size())});
        } else {
            for (const search::Match& m : search::wordMatchesIn(block.text(), m_searchWords))
                m_matches.push_back({block.position() + int(m.start), int(m.length)});
        }
    }
    showMatch(m_matches.empty() ? -1 : std::min(current, int(m_matches.size()) - 1));
}

void FindBar::next()
{
    if (!m_matches.empty())
        showMatch((m_current + 1) % int(m_matches.size()));
}

void FindBar::previous()
{
    if (!m_matches.empty())
        showMatch((m_current + int(m_matches.size()) - 1) % int(m_matches.size()));
}

void FindBar::showMatch(int index)
{
    m_current = index;
    QList<QTextEdit::ExtraSelection> highlights;
    for (int i = 0; i < int(m_matches.size()); ++i) {
        QTextEdit::ExtraSelection h;
        h.cursor = QTextCursor(m_view->document());
        const Found& found = m_matches[std::size_t(i)];
        h.cursor.setPosition(found.position);
        h.cursor.setPosition(found.position + found.length, QTextCursor::KeepAnchor);
        h.format.setBackground(i == index ? QColor(255, 150, 50) : QColor(255, 235, 120));
        highlights.append(h);
    }
    m_view->setExtraSelections(highlights);
    if (index >= 0) {
        QTextCursor at(m_view->document());
        at.setPosition(m_matches[std::size_t(index)].position);
        m_view->setTextCursor(at);
        m_view->ensureCursorVisible();
    }
    m_count->setText(count());
}

QString FindBar::count() const
{
    return tr("%1 of %2").arg(m_current + 1).arg(m_matches.size());
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            closeBar();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                previous();
            else
                next();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
