#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace rtf {

// Appends `text` to `out` as RTF text for a document declared \ansicpg1251 with \uc1: ASCII as
// is (with \ { } escaped), what code page 1251 holds as \'hh, the rest of the BMP as \uN?, and
// characters beyond the BMP as a surrogate pair of two \uN? escapes. A tab becomes \tab.
// Returns false, with `reason` set and `out` partly extended, on a character no reader could be
// given: a control character, a noncharacter, U+FFFD, or an unpaired surrogate.
bool appendRtfText(QByteArray& out, QStringView text, QString* reason);

// The byte code page 1251 gives `c`, or 0 when it has none (or `c` is ASCII).
unsigned char cp1251Byte(char16_t c);

} // namespace rtf
