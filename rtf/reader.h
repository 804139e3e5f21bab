#pragma once

#include "rtf/plaintext.h" // rtf::toPlainText, which needs only Qt Core
#include "rtf/problems.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTextFormat>

class QTextDocument;

namespace rtf {

// What a read noticed about its input. A read never fails: it shows what it can.
struct ReadReport {
    bool wellFormed = true; // false when the input was damaged (unbalanced braces, truncated, ...)
    std::vector<Problem> kinds; // what was wrong, each kind once, in the order first met
    QStringList problems;       // the same as short English descriptions, for diagnostics
};

// Set (true) in the block format of a paragraph that the RTF marks as a note to the reader with
// {\*\readernote}: a note explains the sample and is not part of the paper that is filed.
constexpr int ReaderNoteProperty = QTextFormat::UserProperty + 1;

// Set (the bookmark's name, a QString) in the character format of the text between an RTF
// bookmark's {\*\bkmkstart name} and its {\*\bkmkend name}.
constexpr int BookmarkProperty = QTextFormat::UserProperty + 2;

// Replaces the whole content of `document` with the RTF in `bytes`. Font sizes and lengths are
// multiplied by `scale` (a view's zoom); the paper and margins kept for printing are not.
ReadReport read(QByteArrayView bytes, QTextDocument& document, double scale = 1.0);

} // namespace rtf
