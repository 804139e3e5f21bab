#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace rtf {

// Code page 1251 from 0x80 to 0xFF, the page the sample documents are written in; the unassigned
// 0x98 is U+FFFD. The generator writes with this table and the reader reads with it.
inline constexpr std::array<char16_t, 128> Cp1251UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The Windows code page a font's \fcharset stands for; 0 when the charset says nothing (e.g. 1,
// "default"), so the document's \ansicpg applies.
int codePageForCharset(int charset);

bool isMultiByteCodePage(int codePage);

// Turns code-page bytes into UTF-16. 1251 and 1252 are built in; other single-byte pages get a
// table from Qt's converters (or, for the pages they miss on Windows, the system's) the first
// time they are met, multi-byte pages are converted a run at a time. One decoder serves one read,
// so no state is shared between threads.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();

    // The UTF-16 code unit of each of the 256 bytes of a single-byte code page, so callers can
    // decode a run with one load per byte. Sets `known` to false when the page is unknown here
    // and 1252 stands in. Must not be called for multi-byte pages.
    const char16_t* byteTable(int codePage, bool* known);

    // Appends the decoded bytes to `out`, for any code page. Returns false when the code page is
    // unknown here and 1252 was used in its place.
    bool decode(QByteArrayView bytes, int codePage, QString& out);

private:
    struct Table {
        int codePage = 0;
        bool known = true;
        std::array<char16_t, 256> units{};
    };
    std::vector<Table> m_tables;
};

} // namespace rtf
