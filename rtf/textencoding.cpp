#include "rtf/textencoding.h"

#include "rtf/codepages.h"

#include <algorithm>

namespace rtf {
namespace {

void appendHexByte(QByteArray& out, unsigned char byte)
{
    static constexpr char Digits[] = "0123456789abcdef";
    out += "\\'";
    out += Digits[byte >> 4];
    out += Digits[byte & 0xF];
}

// RTF reads N as a signed 16-bit number, so code units above U+7FFF are written negative.
void appendUnicode(QByteArray& out, char16_t unit)
{
    out += "\\u";
    out += QByteArray::number(static_cast<int>(static_cast<qint16>(unit)));
    out += '?';
}

QString codePointName(char32_t c)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

unsigned char cp1251Byte(char16_t c)
{
    if (c >= 0x0410 && c <= 0x044F) // А to я, most of any text, in order from 0xC0
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    if (c < 0x80 || c == 0xFFFD)
        return 0;
    const auto& upper = rtf::Cp1251UpperHalf;
    const auto found = std::find(upper.begin(), upper.end(), c);
    return found == upper.end() ? 0 : static_cast<unsigned char>(0x80 + (found - upper.begin()));
}

bool appendRtfText(QByteArray& out, QStringView text, QString* reason)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            if (c == u'\\' || c == u'{' || c == u'}')
                out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0xA0) {
            // C0 and C1 controls and DEL: nothing sensible can be printed for them.
            *reason =
                QStringLiteral("control character %1 cannot be printed").arg(codePointName(c));
            return false;
        } else if (const unsigned char byte = cp1251Byte(c)) {
            appendHexByte(out, byte);
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) {
                *reason = QStringLiteral("unpaired surrogate %1").arg(codePointName(c));
                return false;
            }
            const char32_t full = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            if (QChar::isNonCharacter(full)) {
                *reason =
                    QStringLiteral("noncharacter %1 cannot be printed").arg(codePointName(full));
                return false;
            }
            appendUnicode(out, c);
            appendUnicode(out, text[++i].unicode());
        } else if (QChar::isLowSurrogate(c)) {
            *reason = QStringLiteral("unpaired surrogate %1").arg(codePointName(c));
            return false;
        } else if (c == 0xFFFD) {
            *reason = QStringLiteral("replacement character U+FFFD (text damaged before it "
                                     "reached the source)");
            return false;
        } else if (QChar::isNonCharacter(c)) {
            *reason = QStringLiteral("noncharacter %1 cannot be printed").arg(codePointName(c));
            return false;
        } else {
            appendUnicode(out, c);
        }
    }
    return true;
}

} // namespace rtf
