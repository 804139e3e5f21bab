#include "fillin/values.h"

#include <QRegularExpression>

#include <array>

namespace fillin {
namespace {

// Each month's name in the forms a date takes: as it is, from (-дан), to (-ға), in (-да).
struct MonthForms {
    std::array<QStringView, 4> forms;
};

constexpr std::array<MonthForms, 12> Months{{
    {{u"қаңтар", u"қаңтардан", u"қаңтарға", u"қаңтарда"}},
    {{u"ақпан", u"ақпаннан", u"ақпанға", u"ақпанда"}},
    {{u"наурыз", u"наурыздан", u"наурызға", u"наурызда"}},
    {{u"сәуір", u"сәуірден", u"сәуірге", u"сәуірде"}},
    {{u"мамыр", u"мамырдан", u"мамырға", u"мамырда"}},
    {{u"маусым", u"маусымнан", u"маусымға", u"маусымда"}},
    {{u"шілде", u"шілдеден", u"шілдеге", u"шілдеде"}},
    {{u"тамыз", u"тамыздан", u"тамызға", u"тамызда"}},
    {{u"қыркүйек", u"қыркүйектен", u"қыркүйекке", u"қыркүйекте"}},
    {{u"қазан", u"қазаннан", u"қазанға", u"қазанда"}},
    {{u"қараша", u"қарашадан", u"қарашаға", u"қарашада"}},
    {{u"желтоқсан", u"желтоқсаннан", u"желтоқсанға", u"желтоқсанда"}},
}};

int weightedSum(QStringView digits, const std::array<int, 11>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += digits[qsizetype(i)].digitValue() * weights[i];
    return sum % 11;
}

} // namespace

bool idChecksOut(QStringView digits)
{
    if (digits.size() != 12)
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    int check = weightedSum(digits, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    if (check == 10)
        check = weightedSum(digits, {3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2});
    return check != 10 && check == digits[11].digitValue();
}

QString formatDate(const QDate& date, Kind kind, MonthCase monthCase)
{
    if (!date.isValid())
        return {};
    const auto& forms = Months[std::size_t(date.month() - 1)].forms;
    const QString day = QStringLiteral("«%1»").arg(date.day());
    const QString month = forms[0].toString();
    switch (kind) {
    case Kind::Date:
        return QStringLiteral("%1 %2 %3").arg(day, month).arg(date.year());
    case Kind::DayMonth:
        return day + u' ' + month;
    case Kind::DateYearFirst:
        return QStringLiteral("%1 жылғы %2 %3")
            .arg(date.year())
            .arg(day, forms[std::size_t(monthCase)].toString());
    case Kind::Year:
        return QString::number(date.year());
    case Kind::DayMonthYear:
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    case Kind::Text:
    case Kind::Id:
    case Kind::Sum:
        break;
    }
    return {};
}

MonthCase monthCaseIn(QStringView text)
{
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured().toLower();
        for (const MonthForms& month : Months) {
            for (std::size_t form = 0; form < month.forms.size(); ++form) {
                if (found == month.forms[form])
                    return MonthCase(form);
            }
        }
    }
    return MonthCase::Nominative;
}

QString groupDigits(const QString& typed)
{
    static const QRegularExpression amount(
        QStringLiteral("^\\s*([0-9][0-9\\s\\x{00A0}]*)([,.][0-9]+)?\\s*$"));
    const QRegularExpressionMatch match = amount.match(typed);
    if (!match.hasMatch())
        return typed;
    QString digits = match.captured(1);
    digits.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]")));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QChar(0x00A0);
        grouped += digits[i];
    }
    return grouped + match.captured(2);
}

QString cleanTyped(const QString& typed)
{
    QString clean;
    clean.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            const char32_t full = QChar::surrogateToUcs4(c, typed[i + 1]);
            if (!QChar::isNonCharacter(full)) {
                clean += c;
                clean += typed[i + 1];
            }
            ++i;
        } else if (c.isSurrogate() || u == 0xFFFD || QChar::isNonCharacter(u)) {
            continue;
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029) {
            clean += u' ';
        } else {
            clean += c;
        }
    }
    return clean;
}

} // namespace fillin
