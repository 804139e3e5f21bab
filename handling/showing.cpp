#include "handling/showing.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/workfilewriter.h"
#include "rtf/reader.h"

#include <QTextDocument>

namespace handling {

ShowResult ShowNode(int absoluteIndex, QTextDocument& view, documents::WorkFileWriter& workFile)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number == catalogue::NoSuchNode)
        return ShowResult::Ignored;
    if (number == catalogue::CategoryMark) {
        view.clear();
        return ShowResult::Cleared;
    }
    rtf::read(documents::documentBytes(number), view);
    workFile.write(number);
    return ShowResult::Shown;
}

} // namespace handling
