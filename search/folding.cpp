#include "search/folding.h"

namespace search {
namespace {

char16_t foldOne(char16_t c)
{
    c = QChar(c).toCaseFolded().unicode(); // simple folding: one code unit for one
    switch (c) {
    // Kazakh letters as typed on a Russian keyboard
    case u'ә':
        return u'а';
    case u'ғ':
        return u'г';
    case u'қ':
        return u'к';
    case u'ң':
        return u'н';
    case u'ө':
        return u'о';
    case u'ұ':
    case u'ү':
        return u'у';
    case u'һ':
        return u'х';
    case u'і':
        return u'и';
    case u'ё':
        return u'е';
    // Latin letters that look like Cyrillic ones
    case u'a':
        return u'а';
    case u'c':
        return u'с';
    case u'e':
        return u'е';
    case u'i':
        return u'и';
    case u'k':
        return u'к';
    case u'm':
        return u'м';
    case u'o':
        return u'о';
    case u'p':
        return u'р';
    case u'x':
        return u'х';
    case u'y':
        return u'у';
    default:
        return c;
    }
}

} // namespace

QString folded(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        to[i] = foldOne(text[i].unicode());
    return out;
}

std::vector<qsizetype> matchesIn(QStringView text, QStringView query)
{
    std::vector<qsizetype> starts;
    if (query.isEmpty())
        return starts;
    const QString haystack = folded(text);
    const QString needle = folded(query);
    for (qsizetype at = haystack.indexOf(needle); at >= 0;
         at = haystack.indexOf(needle, at + needle.size()))
        starts.push_back(at);
    return starts;
}

} // namespace search
