#include "rtf/plaintext.h"

#include "rtf/builder.h"

namespace rtf {

namespace {

// Collects only the text: paragraphs and table cells each end in '\n'. It mirrors the blocks
// the document writer makes, including the empty block a document keeps before a table it starts
// with, after a table it ends with, and when it holds no text at all.
class PlainTextWriter : public Sink {
public:
    explicit PlainTextWriter(QString& out) : m_out(out) {}
    void text(QStringView text, const CharState&) override
    {
        // Append the run whole, then turn its line separators into newlines in place.
        const qsizetype start = m_out.size();
        m_out.append(text);
        char16_t* p = reinterpret_cast<char16_t*>(m_out.data()) + start;
        char16_t* const end = p + text.size();
        for (; p != end; ++p) {
            if (*p == 0x2028)
                *p = u'\n';
        }
        m_open = true;
    }
    void paragraph(const ParaState& para, const CharState&) override { endBlock(para.inTable); }
    void cell(const ParaState&, const CharState&) override { endBlock(true); }
    void row(const RowDef&) override
    {
        if (m_open)
            endBlock(true);
    }
    void finish(const ParaState& para, const CharState&) override
    {
        if (m_open)
            endBlock(para.inTable);
        // A document always has a block, an empty one when the input held no text.
        if (m_lastInTable || !m_any)
            m_out += u'\n';
    }

private:
    void endBlock(bool inTable)
    {
        if (inTable && !m_any)
            m_out.prepend(u'\n');
        m_out += u'\n';
        m_open = false;
        m_any = true;
        m_lastInTable = inTable;
    }
    QString& m_out;
    bool m_open = false;
    bool m_any = false;
    bool m_lastInTable = false;
};

} // namespace

QString toPlainText(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size() / 2);
    Problems problems;
    Tables tables;
    PlainTextWriter writer(out);
    Builder builder(writer, tables, problems);
    builder.run(bytes);
    return out;
}

} // namespace rtf
