#pragma once

class QTextDocument;

namespace handling {

enum class ShowResult { Cleared, Shown, Ignored };

// Brings `view` in line with the catalogue node at `absoluteIndex`: a category empties the view
// and leaves the working file alone; a document is extracted into the working file and loaded
// from there; an index outside the catalogue changes nothing. Throws documents::Error, with the
// view unchanged, when the document cannot be extracted or read back.
ShowResult ShowNode(int absoluteIndex, QTextDocument& view);

} // namespace handling
