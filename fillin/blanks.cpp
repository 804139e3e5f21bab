#include "fillin/blanks.h"

#include "fillin/values.h"
#include "rtf/reader.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace fillin {
namespace {

constexpr QStringView BlankPrefix = u"blank";
constexpr int ContextLength = 300;
constexpr int WordsBefore = 4;
constexpr int WordsAfter = 3;
constexpr int MaxTagWords = 3;

bool isBlankName(const QString& name)
{
    return name.startsWith(BlankPrefix);
}

// One blank's place in its paragraph, with what the label needs around it.
struct Place {
    Span span;
    QTextBlock block;
    int from = 0; // in the block's text
    int to = 0;
    qreal size = 0; // the blank's font size: hints are smaller
};

std::vector<Place> places(const QTextDocument& document)
{
    std::vector<Place> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString name = format.stringProperty(rtf::BookmarkProperty);
            if (!isBlankName(name))
                continue;
            if (!found.empty() && found.back().span.name == name &&
                found.back().span.start + found.back().span.length == fragment.position()) {
                found.back().span.length += fragment.length();
                found.back().to += fragment.length();
                continue;
            }
            const int from = fragment.position() - block.position();
            found.push_back({{name, fragment.position(), fragment.length()},
                             block,
                             from,
                             from + fragment.length(),
                             format.fontPointSize()});
        }
    }
    return found;
}

// A paragraph's runs of text and whether each is hint type: smaller than the blank's.
class Runs {
public:
    Runs(const QTextBlock& block, qreal blankSize)
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            m_runs.push_back({f.position() - block.position(), f.length(),
                              f.charFormat().fontPointSize() < blankSize * 0.85});
        }
    }

    bool isHintAt(int offset) const
    {
        for (const Run& run : m_runs) {
            if (offset >= run.start && offset < run.start + run.length)
                return run.hint;
        }
        return false;
    }

    // Where the hint type that `offset` is in ends.
    int hintEnd(int offset) const
    {
        int end = offset;
        for (const Run& run : m_runs) {
            if (run.start + run.length <= end)
                continue;
            if (run.start > end || !run.hint)
                break;
            end = run.start + run.length;
        }
        return end;
    }

    // `text` (the block's text from `from`) with its hint type blanked out.
    QString withoutHints(QString text, int from) const
    {
        for (const Run& run : m_runs) {
            if (!run.hint)
                continue;
            const int a = std::max(run.start, from);
            const int b = std::min(run.start + run.length, from + int(text.size()));
            for (int c = a; c < b; ++c)
                text[c - from] = u' ';
        }
        return text;
    }

private:
    struct Run {
        int start;
        int length;
        bool hint;
    };
    std::vector<Run> m_runs;
};

QString withoutParentheses(QString hint)
{
    if (hint.startsWith(u'(') && hint.endsWith(u')'))
        hint = hint.mid(1, hint.size() - 2).trimmed();
    return hint;
}

// A paragraph of hint type only: a hint line beneath the line above it.
bool isHintLine(const QTextBlock& block, qreal blankSize)
{
    const QString text = block.text();
    if (text.trimmed().isEmpty())
        return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.text().trimmed().isEmpty() && f.charFormat().fontPointSize() >= blankSize * 0.85)
            return false;
    }
    return true;
}

QString lastWords(QStringView text, int count)
{
    const QList<QStringView> words = text.split(u' ', Qt::SkipEmptyParts);
    QStringList kept;
    for (qsizetype i = std::max<qsizetype>(0, words.size() - count); i < words.size(); ++i)
        kept << words[i].toString();
    return kept.join(u' ');
}

QString firstWords(QStringView text, int count)
{
    const QList<QStringView> words = text.split(u' ', Qt::SkipEmptyParts);
    QStringList kept;
    for (qsizetype i = 0; i < std::min<qsizetype>(count, words.size()); ++i)
        kept << words[i].toString();
    return kept.join(u' ');
}

// What follows the last end of a sentence or clause (. ; : !) in `text`.
QString lastClause(const QString& text)
{
    qsizetype stop = -1;
    for (const QChar end : {u'.', u';', u':', u'!', u'?'})
        stop = std::max(stop, text.lastIndexOf(end));
    return text.mid(stop + 1).trimmed();
}

bool hasLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString cellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QString text;
    for (auto it = cell.begin(); cell.isValid() && !it.atEnd(); ++it)
        text += it.currentBlock().text() + u' ';
    return text.simplified();
}

// For a blank alone in a table cell: the row's first cell and the column's heading. (No text
// cursor is placed here: placing one lays the document out.)
QString tableLabel(const QTextDocument& document, int position)
{
    auto* table = qobject_cast<QTextTable*>(document.frameAt(position));
    if (!table)
        return {};
    const QTextTableCell cell = table->cellAt(position);
    QStringList parts;
    if (cell.column() > 0)
        parts << cellText(table, cell.row(), 0);
    if (cell.row() > 0)
        parts << cellText(table, 0, cell.column());
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" — "));
}

Kind kindOf(const QString& original, const QString& label)
{
    static const QRegularExpression yearFirst(QStringLiteral("^20_+ жылғы «_+» _+$"));
    static const QRegularExpression date(QStringLiteral("^«_+» _+ 20_+$"));
    static const QRegularExpression dayMonth(QStringLiteral("^«_+» _+$"));
    static const QRegularExpression year(QStringLiteral("^20_+$"));
    if (yearFirst.match(original).hasMatch())
        return Kind::DateYearFirst;
    if (date.match(original).hasMatch())
        return Kind::Date;
    if (dayMonth.match(original).hasMatch())
        return Kind::DayMonth;
    if (year.match(original).hasMatch())
        return Kind::Year;
    if (label.startsWith(QStringLiteral("Туған күні")) ||
        label.contains(QStringLiteral("күні, айы, жылы")))
        return Kind::DayMonthYear;
    if (label.contains(QStringLiteral("ЖСН")) || label.contains(QStringLiteral("БСН")) ||
        label.contains(QStringLiteral("12 цифр")))
        return Kind::Id;
    if (label.contains(QStringLiteral("теңге"), Qt::CaseInsensitive) ||
        label.contains(QStringLiteral("сомасы"), Qt::CaseInsensitive))
        return Kind::Sum;
    return Kind::Text;
}

} // namespace

std::vector<Span> blankSpans(const QTextDocument& document)
{
    std::vector<Span> spans;
    for (Place& place : places(document))
        spans.push_back(std::move(place.span));
    return spans;
}

std::vector<Blank> findBlanks(const QTextDocument& document)
{
    const std::vector<Place> all = places(document);
    std::vector<Blank> blanks;
    blanks.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Place& place = all[i];
        const QString text = place.block.text();
        Blank blank;
        blank.name = place.span.name;
        blank.original = text.mid(place.from, place.to - place.from);
        blank.context = text.simplified().left(ContextLength);

        // What stands between the previous blank of the paragraph (or its start) and this one,
        // and between this one and the next.
        const bool previousHere = i > 0 && all[i - 1].block == place.block;
        const bool nextHere = i + 1 < all.size() && all[i + 1].block == place.block;
        const int before = previousHere ? all[i - 1].to : 0;
        const int after = nextHere ? all[i + 1].from : int(text.size());
        const Runs runs(place.block, place.size);
        int hintStart = place.to;
        while (hintStart < after && text[hintStart] == u' ')
            ++hintStart;
        QString hint;
        if (hintStart < after && runs.isHintAt(hintStart))
            hint = text.mid(hintStart, runs.hintEnd(hintStart) - hintStart).trimmed();
        else if (!nextHere && place.block.next().isValid() &&
                 isHintLine(place.block.next(), place.size))
            hint = place.block.next().text().trimmed();
        hint = withoutParentheses(hint);

        // Text before the blank, without a hint that ends there.
        const QString lead =
            runs.withoutHints(text.mid(before, place.from - before), before).simplified();
        // "ЖСН:", "Тұрғылықты жері:": a short last clause that ends with a colon.
        QString tag;
        if (lead.endsWith(u':')) {
            tag = lastClause(lead.chopped(1)) + u':';
            if (tag.count(u' ') >= MaxTagWords || tag.size() == 1)
                tag.clear();
        }

        if (!hint.isEmpty()) {
            blank.label = tag.isEmpty() ? hint : tag + u' ' + hint;
        } else if (!tag.isEmpty()) {
            blank.label = tag;
        } else {
            // The words around it, the blank shown as "…"; in a table, the row and the column.
            const QString trail = text.mid(place.to, after - place.to).simplified();
            const QString words = lastWords(lastClause(lead), WordsBefore);
            const QString next = firstWords(trail, WordsAfter);
            if (hasLetters(words) || hasLetters(next)) {
                blank.label = (words + QStringLiteral(" … ") + next).trimmed();
            } else {
                blank.label = tableLabel(document, place.span.start);
                if (trail.startsWith(u'–'))
                    blank.label += QStringLiteral(" (басы)");
                else if (lead.endsWith(u'–'))
                    blank.label += QStringLiteral(" (соңы)");
            }
        }
        if (blank.label.isEmpty())
            blank.label = blank.context.left(60);
        blank.kind = kindOf(blank.original, blank.label);
        if (blank.kind == Kind::DateYearFirst)
            blank.monthCase = monthCaseIn(blank.label);
        blanks.push_back(std::move(blank));
    }
    return blanks;
}

} // namespace fillin
