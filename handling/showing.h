#pragma once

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
ShowResult ShowNode(int absoluteIndex, QTextDocument& view, documents::WorkFileWriter& workFile);

} // namespace handling
