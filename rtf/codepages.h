#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace rtf {

// The Windows code page a font's \fcharset stands for; 0 when the charset says nothing (e.g. 1,
// "default"), so the document's \ansicpg applies.
int codePageForCharset(int charset);

bool isMultiByteCodePage(int codePage);

// Turns code-page bytes into UTF-16. 1251 and 1252 are built in; other single-byte pages get a
// table from the platform's converters the first time they are met, multi-byte pages are
// converted a run at a time. One decoder serves one read, so no state is shared between threads.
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
    std::vector<Table> tables_;
};

} // namespace rtf
