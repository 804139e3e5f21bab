/*
 * Turns runs of code-page bytes into UTF-16 text, and maps font charset numbers to code pages.
 * Multi-byte pages go through a converter on every call, while single-byte pages are read through
 * a 256-entry table. The tables for 1251 and 1252 are compiled in; others are built on first use
 * and kept in the decoder, along with the pages that could not be resolved. Qt's converter is
 * tried first, then the system's, and 1252 stands in when neither knows the page.
 */
#include "rtf/codepages.h"

#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace rtf {

namespace {

// The upper half of code page 1252, the page RTF assumes when a file names none. 1251 is in the
// header, shared with the generator. Unassigned bytes read as U+FFFD.
constexpr std::array<char16_t, 128> cp1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Whole 256-entry tables, built at compile time, so decoding needs no branch on the byte's half.
constexpr std::array<char16_t, 256> fullTable(const std::array<char16_t, 128>& upper)
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 128; ++b) {
        t[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
        // The upper half is stored from index 0, so byte 0x80 takes upper[0], which is 0x20AC in
        // the 1252 table.
        t[static_cast<std::size_t>(b + 128)] = upper[static_cast<std::size_t>(b)];
    }
    return t;
}
constexpr std::array<char16_t, 256> full1251 = fullTable(Cp1251UpperHalf);
constexpr std::array<char16_t, 256> full1252 = fullTable(cp1252);

} // namespace

// Pages where one character may span several bytes, so a 256-entry table cannot describe them and
// decode() must take the whole run through a converter.
bool isMultiByteCodePage(int codePage)
{
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 65001:
        return true;
    default:
        return false;
    }
}

namespace {

// Builds a name to try, not a promise that a converter exists: callers check isValid() on the
// decoder they make from it.
QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 874:
        return QByteArrayLiteral("windows-874");
    case 932:
        return QByteArrayLiteral("Shift_JIS");
    case 936:
        return QByteArrayLiteral("GBK");
    case 949:
        return QByteArrayLiteral("windows-949");
    case 950:
        return QByteArrayLiteral("Big5");
    case 1361:
        return QByteArrayLiteral("johab");
    case 10000:
        return QByteArrayLiteral("macintosh");
    case 20866:
        return QByteArrayLiteral("KOI8-R");
    case 21866:
        return QByteArrayLiteral("KOI8-U");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    default:
        break;
    }
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    // The offset is the part number: 28605 gives ISO-8859-15.
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    if (codePage >= 437 && codePage <= 869)
        return "IBM" + QByteArray::number(codePage);
    return "cp" + QByteArray::number(codePage);
}

// The system's own converter, where Qt's converters miss a code page. Qt for Windows is built
// without ICU, and there its converters know only the Unicode pages and Latin-1, while the system
// knows every Windows code page. `strict` makes bytes the page does not assign fail (an empty
// result) instead of being replaced.
#ifdef Q_OS_WIN
bool systemKnows(int codePage)
{
    // Zero would mean the machine's own default page to Windows, and a negative number would wrap
    // to a huge one in the cast, so both are refused first.
    return codePage > 0 && IsValidCodePage(static_cast<UINT>(codePage));
}

QString systemDecode(int codePage, QByteArrayView bytes, bool strict)
{
    const auto page = static_cast<UINT>(codePage);
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(bytes.size());
    // With no output buffer the call only measures. Zero units means failure or empty input, and
    // both give an empty string.
    const int units = MultiByteToWideChar(page, flags, bytes.data(), size, nullptr, 0);
    if (units <= 0)
        return {};
    QString text(units, Qt::Uninitialized);
    // The cast holds because wchar_t is 16 bits wide on Windows, like QString's units.
    MultiByteToWideChar(page, flags, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                        units);
    return text;
}
#else
bool systemKnows(int)
{
    // With this answer the callers rely on Qt's converter alone and never reach systemDecode().
    return false;
}

QString systemDecode(int, QByteArrayView, bool)
{
    return {};
}
#endif

} // namespace

int codePageForCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2: // symbol fonts: their bytes are glyph numbers, 1252 keeps them readable
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        // Zero is also what FontEntry uses for "the document's code page", so an unlisted charset
        // such as 1 names no page of its own.
        return 0;
    }
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

// Returns 256 units indexed by byte value, never null: an unknown page gets the 1252 table and
// sets `known` to false.
const char16_t* CodePageDecoder::byteTable(int codePage, bool* known)
{
    *known = true;
    if (codePage == 1251)
        return full1251.data();
    if (codePage == 1252)
        return full1252.data();
    for (const auto& t : m_tables) {
        if (t.codePage == codePage) {
            *known = t.known;
            return t.known ? t.units.data() : full1252.data();
        }
    }
    // The cap bounds both the memory and the linear search above when a file names many pages.
    // Remembered misses count towards it; pages beyond it read as 1252 and are not stored.
    if (m_tables.size() >= 64) {
        *known = false;
        return full1252.data();
    }
    Table t;
    t.codePage = codePage;
    QStringDecoder decoder(converterName(codePage).constData());
    if (!decoder.isValid() && !systemKnows(codePage)) {
        // Remember the miss too, so a file naming many odd code pages stays cheap.
        t.known = false;
        m_tables.push_back(t);
        *known = false;
        return full1252.data();
    }
    for (int b = 0; b < 128; ++b)
        t.units[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
    for (int b = 128; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        QString s;
        if (decoder.isValid()) {
            // Each byte is decoded on its own, so nothing left over from the previous byte may
            // colour this one.
            decoder.resetState();
            s = decoder.decode(QByteArrayView(&byte, 1));
        } else {
            s = systemDecode(codePage, QByteArrayView(&byte, 1), true);
        }
        // Only a byte that yields exactly one unit gets an entry; an empty result, as strict
        // system decoding gives for unassigned bytes, becomes U+FFFD.
        t.units[static_cast<std::size_t>(b)] = s.size() == 1 ? s.at(0).unicode() : char16_t{0xFFFD};
    }
    m_tables.push_back(t);
    return m_tables.back().units.data();
}

// Appends to `out` and keeps what it already holds.
bool CodePageDecoder::decode(QByteArrayView bytes, int codePage, QString& out)
{
    if (isMultiByteCodePage(codePage)) {
        // The decoder lives for this call only, so a character split between two calls is not
        // joined; `bytes` should hold whole characters.
        QStringDecoder decoder(converterName(codePage).constData());
        if (decoder.isValid()) {
            out += decoder.decode(bytes);
            return true;
        }
        if (systemKnows(codePage)) {
            out += systemDecode(codePage, bytes, false);
            return true;
        }
        codePage = 1252;
    }
    bool known = true;
    const char16_t* units = byteTable(codePage, &known);
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    // Taken after the resize, which may move the buffer. Each byte yields exactly one unit, so the
    // loop fills the added space exactly.
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    // Where char is signed, byte 0xE9 would be index -23 without the cast to unsigned char.
    for (const char c : bytes)
        *dst++ = units[static_cast<unsigned char>(c)];
    return known;
}

} // namespace rtf
