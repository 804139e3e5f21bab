#pragma once

#include "fillin/blanks.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace fillin {

// Whether `digits` is a ЖСН or БСН whose twelfth digit is the check digit of the first eleven:
// their sum weighted 1 to 11, modulo 11; when that is 10, weighted 3 to 11, 1, 2 instead; a
// number whose check comes to 10 both ways is never issued.
bool idChecksOut(QStringView digits);

// `date` written as a blank of `kind` wants it: «5» наурыз 2026 (the paper's "ж." follows),
// «5» наурыз, 2026 жылғы «5» наурыздан (in `monthCase`), 2026, 05.03.2026. Empty for a kind that
// is no date.
QString formatDate(const QDate& date, Kind kind, MonthCase monthCase = MonthCase::Nominative);

// The case a month's name is in, when `text` holds a month in any of its forms ("наурыздан").
MonthCase monthCaseIn(QStringView text);

// An amount typed as digits (spaces, a decimal comma or point allowed) with its thousands
// grouped by no-break spaces: "1250000,5" gives "1 250 000,5". Anything else is returned as is.
QString groupDigits(const QString& typed);

// What was typed, made fit for one line of a paper: line breaks, tabs and other control
// characters become spaces, and what no document can hold (unpaired surrogates, noncharacters,
// U+FFFD) is dropped.
QString cleanTyped(const QString& typed);

} // namespace fillin
