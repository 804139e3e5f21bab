#include "fillin/viewfill.h"

#include "fillin/values.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace fillin {

void ViewFill::attach(QTextDocument* document, const std::vector<Blank>& blanks)
{
    m_document = document;
    m_spans = blankSpans(*document);
    m_originals.clear();
    m_formats.clear();
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        m_originals.push_back(i < blanks.size() ? blanks[i].original : QString());
        // The fragment's own format: a text cursor placed here would lay the document out.
        const QTextBlock block = document->findBlock(m_spans[i].start);
        QTextCharFormat format;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().contains(m_spans[i].start)) {
                format = it.fragment().charFormat();
                break;
            }
        }
        m_formats.push_back(format);
    }
}

void ViewFill::detach()
{
    m_document = nullptr;
    m_spans.clear();
    m_originals.clear();
    m_formats.clear();
}

bool ViewFill::set(int index, const QString& typed)
{
    if (!m_document || index < 0 || std::size_t(index) >= m_spans.size())
        return false;
    Span& span = m_spans[std::size_t(index)];
    const QString text = cleanTyped(typed);
    QTextCharFormat format = m_formats[std::size_t(index)];
    if (!text.isEmpty()) {
        // Filled in: underlined, on a light tint, so what was typed stands out from the sample.
        format.setFontUnderline(true);
        format.setBackground(QColor(0xE4, 0xEE, 0xFB));
    }
    QTextCursor cursor(m_document);
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    const QString shown = text.isEmpty() ? m_originals[std::size_t(index)] : text;
    cursor.insertText(shown, format);
    const int delta = int(shown.size()) - span.length;
    span.length = int(shown.size());
    for (std::size_t i = std::size_t(index) + 1; i < m_spans.size(); ++i)
        m_spans[i].start += delta;
    return true;
}

Span ViewFill::span(int index) const
{
    if (index < 0 || std::size_t(index) >= m_spans.size())
        return {};
    return m_spans[std::size_t(index)];
}

int ViewFill::blankAt(int position) const
{
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        if (position >= m_spans[i].start && position <= m_spans[i].start + m_spans[i].length)
            return int(i);
    }
    return -1;
}

} // namespace fillin
