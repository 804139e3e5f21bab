#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace rtf {

// The Windows code page a font's \fcharset stands for; 0 when the charset says nothing (e.g. 1,
// "default"), so the document's \ansicpg applies.
int codePageForCharset(int charset);

// Turns code-page bytes into UTF-16. 1251 and 1252 are built in; other single-byte pages get a
// table from the platform's converters the first time they are met, multi-byte pages are
// converted a run at a time. One decoder serves one read, so no state is shared between threads.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();

    // Appends the decoded bytes to `out`. Returns false when the code page is unknown here and
    // 1252 was used in its place.
    bool decode(QByteArrayView bytes, int codePage, QString& out);

private:
    const char16_t* singleByteTable(int codePage, bool* known);

    struct Table {
        int codePage = 0;
        bool known = true;
        std::array<char16_t, 128> upper{};
    };
    std::vector<Table> tables_;
};

} // namespace rtf
