#include "fillin/filledrtf.h"

#include "fillin/values.h"
#include "rtf/textencoding.h"

namespace fillin {
namespace {

constexpr QByteArrayView NoteStart = "\\pard{\\*\\readernote}";
constexpr QByteArrayView ParagraphEnd = "\\par\n";
constexpr QByteArrayView BookmarkStart = "{\\*\\bkmkstart ";
constexpr QByteArrayView BookmarkEnd = "{\\*\\bkmkend ";

// The RTF without the paragraphs the generator marks as notes to the reader.
QByteArray withoutNotes(QByteArrayView rtf)
{
    QByteArray out;
    out.reserve(rtf.size());
    qsizetype done = 0;
    for (qsizetype note = rtf.indexOf(NoteStart); note >= 0; note = rtf.indexOf(NoteStart, done)) {
        const qsizetype end = rtf.indexOf(ParagraphEnd, note);
        if (end < 0)
            break;
        out += rtf.sliced(done, note - done);
        done = end + ParagraphEnd.size();
    }
    out += rtf.sliced(done);
    return out;
}

QByteArray encoded(const QString& typed)
{
    QByteArray out;
    QString reason;
    // Cleaned text holds nothing the encoding refuses.
    if (!rtf::appendRtfText(out, cleanTyped(typed), &reason))
        out.clear();
    return out;
}

} // namespace

bool fillsAnything(const Fills& fills)
{
    for (const QString& text : fills) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

QByteArray filledRtf(QByteArrayView source, const Fills& fills)
{
    const QByteArray rtf = withoutNotes(source);
    QByteArray out;
    out.reserve(rtf.size() + 1024);
    qsizetype done = 0;
    qsizetype at = rtf.indexOf(BookmarkStart);
    while (at >= 0) {
        const qsizetype nameStart = at + BookmarkStart.size();
        const qsizetype nameEnd = rtf.indexOf('}', nameStart);
        if (nameEnd < 0)
            break;
        const QByteArray name = rtf.sliced(nameStart, nameEnd - nameStart);
        const QByteArray endMark = BookmarkEnd.toByteArray() + name + '}';
        const qsizetype end = rtf.indexOf(endMark, nameEnd);
        if (end < 0)
            break;
        const QString text = fills.value(QString::fromLatin1(name));
        if (!text.isEmpty()) {
            out += QByteArrayView(rtf).sliced(done, nameEnd + 1 - done);
            out += encoded(text);
            done = end;
        }
        at = rtf.indexOf(BookmarkStart, end);
    }
    out += QByteArrayView(rtf).sliced(done);
    return out;
}

} // namespace fillin
