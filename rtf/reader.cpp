#include "reader.h"

#include "builder.h"
#include "documentwriter.h"

#include <QMarginsF>
#include <QSizeF>
#include <QTextDocument>

namespace rtf {

QStringList Problems::messages() const
{
    QStringList out;
    for (const Problem p : order_) {
        switch (p) {
        case Problem::EmptyInput:
            out << QStringLiteral("the input is empty");
            break;
        case Problem::NotRtf:
            out << QStringLiteral("the input does not start with {\\rtf");
            break;
        case Problem::ExtraCloseBrace:
            out << QStringLiteral("a closing brace has no group to close");
            break;
        case Problem::MissingCloseBrace:
            out << QStringLiteral("the input ends inside an open group");
            break;
        case Problem::TooDeep:
            out << QStringLiteral("groups are nested deeper than %1 levels").arg(Builder::MaxDepth);
            break;
        case Problem::TruncatedEscape:
            out << QStringLiteral("the input ends inside an escape");
            break;
        case Problem::BadHexEscape:
            out << QStringLiteral("a \\' escape is not followed by two hex digits");
            break;
        case Problem::LongControlWord:
            out << QStringLiteral("a control word is longer than %1 letters")
                       .arg(Tokenizer::MaxNameLength);
            break;
        case Problem::ParameterOutOfRange:
            out << QStringLiteral("a control word parameter is out of range");
            break;
        case Problem::BadBinLength:
            out << QStringLiteral("a \\bin length is negative");
            break;
        case Problem::BinPastEnd:
            out << QStringLiteral("a \\bin payload runs past the end of the input");
            break;
        case Problem::ControlCharacters:
            out << QStringLiteral("the text holds control characters");
            break;
        case Problem::BadUnicode:
            out << QStringLiteral("a \\u escape is out of range or a lone surrogate");
            break;
        case Problem::CellOutsideTable:
            out << QStringLiteral("a \\cell appears outside a table");
            break;
        case Problem::RowWithoutCells:
            out << QStringLiteral("a \\row has no cells");
            break;
        case Problem::UnclosedRow:
            out << QStringLiteral("a table row is never closed with \\row");
            break;
        case Problem::TooManyCells:
            out << QStringLiteral("a table row has more than %1 cells").arg(RowDef::MaxCells);
            break;
        case Problem::ContentAfterEnd:
            out << QStringLiteral("content follows the end of the document group");
            break;
        case Problem::UnknownCodePage:
            out << QStringLiteral("a code page is unknown; Windows-1252 was used");
            break;
        case Problem::Count:
            break;
        }
    }
    return out;
}

namespace {

// Collects only the text: paragraphs and table cells each end in '\n'. It mirrors the blocks
// the document writer makes, including the empty block a document keeps before a table it starts
// with and after a table it ends with.
class PlainTextWriter : public Sink {
public:
    explicit PlainTextWriter(QString& out) : out_(out) {}
    void text(QStringView text, const CharState&) override
    {
        for (const QChar c : text)
            out_ += c == QChar::LineSeparator ? QChar(u'\n') : c;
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
        if (lastInTable_)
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

ReadReport read(QByteArrayView bytes, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();

    Problems problems;
    Tables tables;
    {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        DocumentWriter writer(cursor, tables, problems);
        Builder builder(writer, tables, problems);
        builder.run(bytes);
        cursor.endEditBlock();
    }

    // The page is kept for printing and preview; on screen the document flows to its view.
    const PageSetup& page = tables.page;
    const auto points = [](int twips) { return twips / 20.0; };
    document.setProperty("rtfPaperSize", QSizeF(points(page.paperWidth), points(page.paperHeight)));
    document.setProperty("rtfMargins", QVariant::fromValue(QMarginsF(
                                           points(page.marginLeft), points(page.marginTop),
                                           points(page.marginRight), points(page.marginBottom))));
    document.setUndoRedoEnabled(undo);
    document.setModified(false);

    ReadReport report;
    report.wellFormed = problems.empty();
    report.problems = problems.messages();
    return report;
}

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
