#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace fillin {

// What was typed into a document's blanks, by bookmark name; an empty text is no fill.
using Fills = QHash<QString, QString>;

// The document's RTF with the text of each filled blank's bookmark replaced by what was typed
// (cleaned and written as RTF text), and the notes to the reader ({\*\readernote} paragraphs)
// left out: the paper as it is filed. Every other byte is as it was.
QByteArray filledRtf(QByteArrayView rtf, const Fills& fills);

// Whether `fills` fills anything.
bool fillsAnything(const Fills& fills);

} // namespace fillin
