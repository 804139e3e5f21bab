#pragma once

#include "fillin/blanks.h"

#include <QTextCharFormat>

#include <vector>

class QTextDocument;

namespace fillin {

// Shows what is typed into the blanks of a view's document, in place of their underscores and
// marked as filled in; an emptied blank gets its underscores back. The spans follow the text as
// it changes.
class ViewFill {
public:
    // Takes the blanks of `document` as the reader wrote it; `blanks` in the same order.
    void attach(QTextDocument* document, const std::vector<Blank>& blanks);
    void detach();

    // Shows `text` in blank `index` (an empty text: its underscores). Returns false when the
    // document has no such blank.
    bool set(int index, const QString& text);
    // Where blank `index` is now.
    Span span(int index) const;
    // The blank at document position `position`, or -1.
    int blankAt(int position) const;

private:
    QTextDocument* m_document = nullptr;
    std::vector<Span> m_spans;
    std::vector<QString> m_originals;
    std::vector<QTextCharFormat> m_formats; // each blank's own format, as the reader wrote it
};

} // namespace fillin
