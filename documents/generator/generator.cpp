#include "documents/generator/generator.h"

#include "rtf/textencoding.h"

#include "catalogue/catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <vector>

namespace docgen {
namespace {

using rtf::appendRtfText;

// A4 with margins of 30 mm left, 15 mm right and 20 mm top and bottom, in twips.
constexpr int PaperWidth = 11906;
constexpr int PaperHeight = 16838;
constexpr int MarginLeft = 1701;
constexpr int MarginRight = 850;
constexpr int MarginTopBottom = 1134;
constexpr int TextWidth = PaperWidth - MarginLeft - MarginRight;

constexpr int FirstLineIndent = 709; // 1.25 cm
constexpr int AddresseeIndent = 4820;
constexpr int ItemIndent = 567; // where an item's text starts, 1 cm past the number

// Marks a paragraph as a note to the reader, not part of the paper: our reader keeps the mark,
// word processors skip the unknown \* group.
constexpr char NoteMark[] = "{\\*\\readernote}";

// A blank to fill in: a date's whole frame, a year after its "20", or a run of underscores.
const QRegularExpression& blankPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("20_+ жылғы «_+» _+|«_+» _+ 20_+|«_+» _+|20_+|_+"));
    return pattern;
}

// Formats the inline markup of one line (** bold **, {hint}, and the escapes \* \{ \} \|).
// With `blanks`, every blank outside the hints becomes the bookmark "blank<n>", numbered on
// from *blanks through the document, so a program can find each blank and fill it in.
class InlineWriter {
public:
    explicit InlineWriter(QByteArray& out, int* blanks = nullptr) : m_out(out), m_blanks(blanks) {}

    bool write(QStringView text, QString* reason)
    {
        enum class Span { Bold, Hint };
        std::vector<std::pair<Span, qsizetype>> open; // what is open, and the column it opened at
        auto isOpen = [&open](Span span) {
            for (const auto& entry : open) {
                if (entry.first == span)
                    return true;
            }
            return false;
        };
        QString plain;
        auto flush = [&]() {
            const bool ok = m_blanks && !isOpen(Span::Hint) ? appendMarkingBlanks(plain, reason)
                                                            : appendRtfText(m_out, plain, reason);
            plain.clear();
            return ok;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            if (c == u'\\' && (next == u'*' || next == u'{' || next == u'}' || next == u'|')) {
                plain += next;
                ++i;
            } else if (c == u'*' && next == u'*') {
                if (!flush())
                    return false;
                if (!isOpen(Span::Bold)) {
                    open.emplace_back(Span::Bold, i + 1);
                    m_out += "{\\b ";
                } else if (open.back().first != Span::Bold) {
                    *reason = QStringLiteral("** at column %1 ends bold text while the hint "
                                             "opened at column %2 is still open")
                                  .arg(i + 1)
                                  .arg(open.back().second);
                    return false;
                } else {
                    open.pop_back();
                    m_out += '}';
                }
                ++i;
            } else if (c == u'{') {
                if (!flush())
                    return false;
                if (isOpen(Span::Hint)) {
                    *reason = QStringLiteral("{ at column %1 opens a hint inside another hint")
                                  .arg(i + 1);
                    return false;
                }
                open.emplace_back(Span::Hint, i + 1);
                m_out += "{\\fs20 ";
            } else if (c == u'}') {
                if (!flush())
                    return false;
                if (!isOpen(Span::Hint)) {
                    *reason = QStringLiteral("} at column %1 has no { before it").arg(i + 1);
                    return false;
                }
                if (open.back().first != Span::Hint) {
                    *reason = QStringLiteral("} at column %1 ends the hint while the bold text "
                                             "opened at column %2 is still open")
                                  .arg(i + 1)
                                  .arg(open.back().second);
                    return false;
                }
                open.pop_back();
                m_out += '}';
            } else {
                plain += c;
            }
        }
        if (!flush())
            return false;
        if (!open.empty()) {
            const bool bold = open.back().first == Span::Bold;
            *reason =
                bold ? QStringLiteral("unpaired ** at column %1").arg(open.back().second)
                     : QStringLiteral("{ at column %1 has no } after it").arg(open.back().second);
            return false;
        }
        return true;
    }

private:
    bool appendMarkingBlanks(QStringView text, QString* reason)
    {
        qsizetype done = 0;
        for (auto it = blankPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch blank = it.next();
            if (!appendRtfText(m_out, text.sliced(done, blank.capturedStart() - done), reason))
                return false;
            const QByteArray name = "blank" + QByteArray::number(++*m_blanks);
            m_out += "{\\*\\bkmkstart " + name + '}';
            if (!appendRtfText(m_out, blank.capturedView(), reason))
                return false;
            m_out += "{\\*\\bkmkend " + name + '}';
            done = blank.capturedEnd();
        }
        return appendRtfText(m_out, text.sliced(done), reason);
    }

    QByteArray& m_out;
    int* m_blanks;
};

// Splits the cells of a table row at every | that is not escaped; a closing | is optional.
QList<QStringView> tableCells(QStringView row)
{
    QList<QStringView> cells;
    qsizetype start = 0;
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (row[i] == u'\\' && i + 1 < row.size()) {
            ++i;
        } else if (row[i] == u'|') {
            cells.append(row.sliced(start, i - start).trimmed());
            start = i + 1;
        }
    }
    if (start < row.size())
        cells.append(row.sliced(start).trimmed());
    return cells;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

class RtfWriter {
public:
    explicit RtfWriter(QByteArray& out) : m_out(out) {}

    bool line(QStringView raw, QString* reason)
    {
        const QStringView text = trimBlanks(raw);
        if (text.isEmpty()) {
            m_out += "\\pard\\par\n";
            m_lastIndent = 0;
            return true;
        }
        if (text.startsWith(u'#'))
            return true;
        if (text.startsWith(u'\\'))
            return body(text.sliced(1), reason);

        QStringView rest;
        if (hasMark(text, u">>", &rest))
            return paragraph("\\ql\\li" + QByteArray::number(AddresseeIndent), nullptr,
                             AddresseeIndent, rest, reason);
        if (hasMark(text, u">^", &rest))
            return hint(AddresseeIndent, rest, reason);
        if (hasMark(text, u"==", &rest) || hasMark(text, u"=", &rest))
            return paragraph("\\qc", "\\b", 0, rest, reason);
        if (hasMark(text, u"!", &rest))
            return paragraph(QByteArray(NoteMark) + "\\qj", "\\i", 0, rest, reason);
        if (hasMark(text, u":", &rest))
            return paragraph("\\ql", nullptr, 0, rest, reason);
        if (hasMark(text, u"^", &rest))
            return hint(m_lastIndent, rest, reason);
        if (hasMark(text, u"-", &rest))
            return item(QByteArrayLiteral("\\'95"), rest, reason);
        if (hasMark(text, u"|", &rest))
            return tableRow(rest, reason);

        static const QRegularExpression numbered(QStringLiteral("^(\\d+(?:\\.\\d+)*[.)])(?: |$)"));
        const QRegularExpressionMatch match = numbered.match(text);
        if (match.hasMatch()) {
            QByteArray number;
            appendRtfText(number, match.capturedView(1), reason);
            return item(number, trimBlanks(text.sliced(match.capturedLength(0))), reason);
        }

        static constexpr QStringView MarkCharacters = u">=!:^-|";
        if (MarkCharacters.contains(text.front())) {
            *reason = QStringLiteral("unknown mark \"%1\" (a mark needs a blank after it; start "
                                     "the line with \\ to print it as text)")
                          .arg(text.left(2).toString());
            return false;
        }
        return body(text, reason);
    }

private:
    // True when `text` starts with `mark` followed by a blank or nothing; `rest` is what follows.
    static bool hasMark(QStringView text, QStringView mark, QStringView* rest)
    {
        if (!text.startsWith(mark))
            return false;
        const QStringView after = text.sliced(mark.size());
        if (!after.isEmpty() && !isBlank(after.front()))
            return false;
        *rest = trimBlanks(after);
        return true;
    }

    bool body(QStringView text, QString* reason)
    {
        return paragraph("\\qj\\fi" + QByteArray::number(FirstLineIndent), nullptr, 0, text,
                         reason);
    }

    // One paragraph with the paragraph formatting `format`. A character format (\\b, \\i) is
    // kept in a group of its own, so it ends with the paragraph.
    bool paragraph(const QByteArray& format, const char* character, int leftIndent,
                   QStringView text, QString* reason)
    {
        m_out += "\\pard" + format + ' ';
        if (character)
            m_out += QByteArray("{") + character + ' ';
        const bool note = format.startsWith(NoteMark);
        if (!InlineWriter(m_out, note ? nullptr : &m_blanks).write(text, reason))
            return false;
        if (character)
            m_out += '}';
        m_out += "\\par\n";
        m_lastIndent = leftIndent;
        return true;
    }

    // A hint line keeps the left indent of the line above, so it is centred under that line.
    bool hint(int leftIndent, QStringView text, QString* reason)
    {
        m_out += "\\pard\\qc";
        if (leftIndent > 0)
            m_out += "\\li" + QByteArray::number(leftIndent);
        m_out += "{\\fs20 ";
        if (!InlineWriter(m_out).write(text, reason))
            return false;
        m_out += "}\\par\n";
        m_lastIndent = leftIndent;
        return true;
    }

    bool item(const QByteArray& label, QStringView text, QString* reason)
    {
        const QByteArray indent = QByteArray::number(ItemIndent);
        m_out += "\\pard\\qj\\fi-" + indent + "\\li" + indent + "\\tx" + indent + ' ';
        m_out += label + "\\tab ";
        if (!InlineWriter(m_out, &m_blanks).write(text, reason))
            return false;
        m_out += "\\par\n";
        m_lastIndent = ItemIndent;
        return true;
    }

    // Every row defines its own cells, equal shares of the text width with single borders, so
    // consecutive rows join into one table and a row may have its own number of cells.
    bool tableRow(QStringView row, QString* reason)
    {
        const QList<QStringView> cells = tableCells(row);
        if (cells.isEmpty()) {
            *reason = QStringLiteral("table row has no cells");
            return false;
        }
        m_out += "\\trowd\\trgaph108\\trleft0";
        for (qsizetype i = 1; i <= cells.size(); ++i) {
            m_out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                     "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx";
            m_out += QByteArray::number(TextWidth * i / cells.size());
        }
        m_out += '\n';
        for (const QStringView cell : cells) {
            m_out += "\\pard\\intbl\\ql ";
            if (!InlineWriter(m_out, &m_blanks).write(cell, reason))
                return false;
            m_out += "\\cell\n";
        }
        m_out += "\\row\n";
        m_lastIndent = 0;
        return true;
    }

    QByteArray& m_out;
    int m_lastIndent = 0;
    int m_blanks = 0; // blanks marked so far
};

void appendHeader(QByteArray& out, const QByteArray& title)
{
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n";
    out += "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\n";
    out += "{\\info{\\title " + title + "}}\n";
    out += "\\paperw" + QByteArray::number(PaperWidth) + "\\paperh" +
           QByteArray::number(PaperHeight) + "\\margl" + QByteArray::number(MarginLeft) +
           "\\margr" + QByteArray::number(MarginRight) + "\\margt" +
           QByteArray::number(MarginTopBottom) + "\\margb" + QByteArray::number(MarginTopBottom) +
           '\n';
    // Kazakh (1087) as the text's language lets word processors check its spelling.
    out += "\\f0\\fs28\\lang1087\n";
}

} // namespace

std::optional<QByteArray> generate(QByteArrayView source, QStringView title, SourceError* error)
{
    QByteArray encodedTitle;
    if (!appendRtfText(encodedTitle, title, &error->reason)) {
        error->line = 0;
        error->reason = QStringLiteral("title: ") + error->reason;
        return std::nullopt;
    }
    QByteArray out;
    appendHeader(out, encodedTitle);

    if (source.startsWith("\xEF\xBB\xBF"))
        source = source.sliced(3);
    RtfWriter writer(out);
    int number = 0;
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = source.indexOf('\n', start);
        if (end < 0)
            end = source.size();
        QByteArrayView bytes = source.sliced(start, end - start);
        start = end + 1;
        ++number;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(bytes);
        if (decoder.hasError()) {
            *error = {number, QStringLiteral("not valid UTF-8")};
            return std::nullopt;
        }
        if (!writer.line(line, &error->reason)) {
            error->line = number;
            return std::nullopt;
        }
    }
    out += "}";
    return out;
}

int run(const QStringList& arguments, QString* message)
{
    message->clear();
    if (arguments.size() != 3) {
        *message = QStringLiteral("usage: docgen <document number> <source.txt> <output.rtf>");
        return 2;
    }
    bool isNumber = false;
    const int number = arguments[0].toInt(&isNumber);
    if (!isNumber || number < 1 || number > catalogue::DocumentCount) {
        *message = QStringLiteral("docgen: document number \"%1\" is outside 1..%2")
                       .arg(arguments[0])
                       .arg(catalogue::DocumentCount);
        return 1;
    }
    const QString caption = catalogue::documentCaption(number);
    if (caption.isEmpty()) {
        *message = QStringLiteral("docgen: document %1 has no catalogue caption").arg(number);
        return 1;
    }

    const QString& sourcePath = arguments[1];
    QFile source(sourcePath);
    if (QFileInfo(sourcePath).isDir()) {
        *message = QStringLiteral("%1: cannot read source: it is a folder").arg(sourcePath);
        return 1;
    }
    if (!source.open(QIODevice::ReadOnly)) {
        *message =
            QStringLiteral("%1: cannot read source: %2").arg(sourcePath, source.errorString());
        return 1;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        *message =
            QStringLiteral("%1: cannot read source: %2").arg(sourcePath, source.errorString());
        return 1;
    }

    SourceError error;
    const std::optional<QByteArray> rtf = generate(bytes, caption, &error);
    if (!rtf) {
        *message = error.line > 0 ? QStringLiteral("%1:%2: %3")
                                        .arg(sourcePath, QString::number(error.line), error.reason)
                                  : QStringLiteral("docgen: catalogue caption of document %1: %2")
                                        .arg(number)
                                        .arg(error.reason);
        return 1;
    }

    const QString& outputPath = arguments[2];
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(*rtf) != rtf->size() ||
        !output.commit()) {
        *message = QStringLiteral("%1: cannot write: %2").arg(outputPath, output.errorString());
        return 1;
    }
    return 0;
}

} // namespace docgen
