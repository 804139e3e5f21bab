#include "rtfencoding.h"

#include <array>

namespace docgen {
namespace {

// Code page 1251 from 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order. 0x98 is unused.
constexpr std::array<char16_t, 64> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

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
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    if (c < 0x80)
        return 0;
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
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

} // namespace docgen
