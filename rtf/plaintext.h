#pragma once

#include <QByteArrayView>
#include <QString>

namespace rtf {

// The text the RTF shows, as plain text (paragraphs end in '\n'), without building a document.
// It needs only Qt Core, so a command-line converter can link the reader's core alone.
QString toPlainText(QByteArrayView bytes);

} // namespace rtf
