#pragma once

#include <QString>

#include <vector>

class QTextDocument;

namespace fillin {

// What a blank asks for, as its frame and its hint tell.
enum class Kind {
    Text,
    Id,            // a ЖСН or БСН: 12 digits
    Sum,           // an amount of money
    Date,          // «___» ________ 20__ (ж. follows)
    DayMonth,      // «___» ________
    DateYearFirst, // 20__ жылғы «___» ________, the month often with an ending
    Year,          // 20__
    DayMonthYear,  // a date written in figures, as a birth date is: 05.03.1990
};

// The form a month's name takes in a date written year first: "2026 жылғы «5» наурыздан".
enum class MonthCase { Nominative, Ablative, Dative, Locative };

// A blank of a shown document: the generator makes each one a bookmark named "blank<n>".
struct Blank {
    QString name;     // the bookmark's name
    QString original; // what the paper prints in its place: underscores, or a date's frame
    QString label;    // the hint's own words, or the label the blank follows ("ЖСН:")
    QString context;  // the paragraph it stands in, for a tooltip
    Kind kind = Kind::Text;
    MonthCase monthCase = MonthCase::Nominative;
};

// Where a blank's text is in a document, in its current state.
struct Span {
    QString name;
    int start = 0;
    int length = 0;
};

// The blanks' bookmarks of `document`, in document order.
std::vector<Span> blankSpans(const QTextDocument& document);

// The blanks of `document` (as the reader wrote it, nothing filled), in document order.
std::vector<Blank> findBlanks(const QTextDocument& document);

} // namespace fillin
