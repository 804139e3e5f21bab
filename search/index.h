#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Finding documents by what people type: every typed word must start a word of the document's
// caption or of its text, in any order, folded as search::folded does.
namespace search {

// The words of `text` (runs of letters and digits), folded, sorted, each once.
std::vector<QString> wordsOf(QStringView text);

// The words of a query, folded; none for a query of spaces and punctuation alone, which
// matches everything.
QStringList queryWords(QStringView query);

// Whether each word of `query` starts some word of `words` (sorted, as wordsOf gives them).
bool everyWordStarts(const QStringList& query, const std::vector<QString>& words);

// Where in `text` a word starts with one of the words of `query` (as queryWords gives them):
// the start and the length of the part that matched, in order.
struct Match {
    qsizetype start;
    qsizetype length;
    bool operator==(const Match&) const = default;
};
std::vector<Match> wordMatchesIn(QStringView text, const QStringList& query);

// The words of every document the program holds: its caption's and its text's. The text is what
// the reader reads from the embedded RTF, without the blanks' hints (the generator's 10-point
// runs) and without the blanks themselves.
class Index {
public:
    // Reads the catalogue and every embedded document once; a document the program does not
    // hold is left out.
    static Index build();

    // Whether document `number` (1 to 150) matches every word of `query`.
    bool documentMatches(int number, const QStringList& query) const;

    // The text words of one RTF document, as build() takes them.
    static std::vector<QString> textWordsOf(const QByteArray& rtf);

private:
    std::vector<std::vector<QString>> m_words; // by document number - 1: caption and text
};

} // namespace search
