#include "plaintext.h"

#include "builder.h"

namespace rtf {

namespace {

// Collects only the text: paragraphs and table cells each end in '\n'. It mirrors the blocks
// the document writer makes, including the empty block a document keeps before a table it starts
// with, after a table it ends with, and when it holds no text at all.
class PlainTextWriter : public Sink {
public:
    explicit PlainTextWriter(QString& out) : out_(out) {}
    void text(QStringView text, const CharState&) override
    {
        // Append the run whole, then turn its line separators into newlines in place.
        const qsizetype start = out_.size();
        out_.append(text);
        char16_t* p = reinterpret_cast<char16_t*>(out_.data()) + start;
        char16_t* const end = p + text.size();
        for (; p != end; ++p) {
            if (*p == 0x2028)
                *p = u'\n';
        }
        open_ = true;
    }
    void paragraph(const ParaState& para, const CharState&) override { endBlock(para.inTable); }
    void cell(const ParaState&, const CharState&) override { endBlock(true); }
    void row(const RowDef&) override
    {
        if (open_)
            endBlock(true);
    }
    void finish(const ParaState& para, const CharState&) override
    {
        if (open_)
            endBlock(para.inTable);
        // A document always has a block, an empty one when the input held no text.
        if (lastInTable_ || !any_)
            out_ += u'\n';
    }

private:
    void endBlock(bool inTable)
    {
        if (inTable && !any_)
            out_.prepend(u'\n');
        out_ += u'\n';
        open_ = false;
        any_ = true;
        lastInTable_ = inTable;
    }
    QString& out_;
    bool open_ = false;
    bool any_ = false;
    bool lastInTable_ = false;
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
