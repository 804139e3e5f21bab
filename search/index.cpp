#include "search/index.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "rtf/builder.h"
#include "search/folding.h"

#include <algorithm>

namespace search {
namespace {

// The generator writes a blank's hint in 10-point type (\fs20): its words are no text of the
// document's.
constexpr int HintHalfPoints = 20;

class TextWithoutHints : public rtf::Sink {
public:
    explicit TextWithoutHints(QString& out) : m_out(out) {}
    void text(QStringView text, const rtf::CharState& format) override
    {
        if (format.size != HintHalfPoints && !format.hidden)
            m_out += text;
        else
            m_out += u' ';
    }
    void paragraph(const rtf::ParaState&, const rtf::CharState&) override { m_out += u'\n'; }
    void cell(const rtf::ParaState&, const rtf::CharState&) override { m_out += u'\n'; }
    void row(const rtf::RowDef&) override {}
    void finish(const rtf::ParaState&, const rtf::CharState&) override {}

private:
    QString& m_out;
};

void sortUnique(std::vector<QString>& words)
{
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

} // namespace

std::vector<QString> wordsOf(QStringView text)
{
    const QString f = folded(text);
    std::vector<QString> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= f.size(); ++i) {
        const bool inWord = i < f.size() && f[i].isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            words.push_back(f.mid(start, i - start));
            start = -1;
        }
    }
    sortUnique(words);
    return words;
}

QStringList queryWords(QStringView query)
{
    QStringList words;
    for (const QString& w : wordsOf(query))
        words << w;
    return words;
}

bool everyWordStarts(const QStringList& query, const std::vector<QString>& words)
{
    for (const QString& q : query) {
        const auto at = std::lower_bound(words.begin(), words.end(), q);
        if (at == words.end() || !at->startsWith(q))
            return false;
    }
    return true;
}

std::vector<Match> wordMatchesIn(QStringView text, const QStringList& query)
{
    std::vector<Match> matches;
    const QString f = folded(text);
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (!f[i].isLetterOrNumber() || (i > 0 && f[i - 1].isLetterOrNumber()))
            continue; // not the start of a word
        qsizetype longest = 0;
        for (const QString& word : query) {
            if (word.size() > longest && QStringView(f).sliced(i).startsWith(word))
                longest = word.size();
        }
        if (longest > 0)
            matches.push_back({i, longest});
    }
    return matches;
}

std::vector<QString> Index::textWordsOf(const QByteArray& rtf)
{
    QString text;
    TextWithoutHints sink(text);
    rtf::Tables tables;
    rtf::Problems problems;
    rtf::Builder(sink, tables, problems).run(rtf);
    return wordsOf(text);
}

Index Index::build()
{
    Index index;
    index.m_words.resize(catalogue::DocumentCount);
    for (int number = 1; number <= catalogue::DocumentCount; ++number) {
        std::vector<QString> words = wordsOf(catalogue::documentCaption(number));
        try {
            const std::vector<QString> text = textWordsOf(documents::documentBytes(number));
            words.insert(words.end(), text.begin(), text.end());
        } catch (const documents::Error&) {
            // Not held: found by its caption only; selecting it reports the missing resource.
        }
        sortUnique(words);
        index.m_words[std::size_t(number - 1)] = std::move(words);
    }
    return index;
}

bool Index::documentMatches(int number, const QStringList& query) const
{
    if (number < 1 || number > int(m_words.size()))
        return false;
    return everyWordStarts(query, m_words[std::size_t(number - 1)]);
}

} // namespace search
