#pragma once

#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace handling {

// Lays `document` out on `device`'s pages and paints them: A4 unless the document's RTF names
// another paper, with the margins its RTF sets (the reader keeps both as document properties),
// whatever width the view shows it at. The view's document is left as it is.
void PaintPages(const QTextDocument& document, QPagedPaintDevice& device);

// The PDF of `document` (as PaintPages lays it out), fonts embedded and text searchable,
// written to `path` all at once: beside it, then renamed into place, replacing a file there.
// Throws documents::Error ("Cannot create file ...") when it cannot be written; `path` is then
// untouched.
void SavePdf(const QTextDocument& document, const QString& path);

// Where the PDF of the catalogue node at `absoluteIndex` is proposed: "<caption>.pdf" in the
// working folder, the caption without its trailing blanks. Empty for a node that is no document.
QString proposedPdfPath(int absoluteIndex);

} // namespace handling
