#pragma once

#include "fillin/filledrtf.h"

#include <memory>

class QTextDocument;

namespace documents {
class WorkFileWriter;
}

namespace handling {

enum class ShowResult { Cleared, Shown, Ignored };

// Brings `view` in line with the catalogue node at `absoluteIndex`: a category empties the view
// and leaves the working file alone; a document is shown from the bytes the program holds, the
// same bytes `workFile` is then asked to put in the working file (written off the caller's
// thread, so the view never waits for the disk); an index outside the catalogue changes
// nothing. Throws documents::Error, with the view and the working file unchanged, when the
// program does not hold the document.
// `zoom` scales the view's text (1 for the document as written); the working file is the
// document's own bytes whatever it is.
ShowResult ShowNode(int absoluteIndex, QTextDocument& view, documents::WorkFileWriter& workFile,
                    double zoom = 1.0);

// Shows the document at `absoluteIndex` again at another zoom, the working file left alone;
// false (nothing changed) for a node that is no document.
bool RezoomNode(int absoluteIndex, QTextDocument& view, double zoom);

// The document at `absoluteIndex` as written, unzoomed, for its pages (print, PDF): the filled
// paper (fillin::filledRtf) when `fills` fill anything. Null for a node that is no document.
std::unique_ptr<QTextDocument> DocumentForPages(int absoluteIndex, const fillin::Fills& fills = {});

} // namespace handling
