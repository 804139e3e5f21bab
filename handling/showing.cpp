/*
 * Looks up a catalogue index as a document number and reads that document's RTF into a
 * QTextDocument, for the screen or for pages. The functions share this lookup and differ in what
 * else they touch: the working file, the zoom or the fills.
 */
#include "handling/showing.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/workfilewriter.h"
#include "rtf/reader.h"

#include <QTextDocument>

namespace handling {

ShowResult ShowNode(int absoluteIndex, QTextDocument& view, documents::WorkFileWriter& workFile,
                    double zoom)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number == catalogue::NoSuchNode)
        return ShowResult::Ignored;
    if (number == catalogue::CategoryMark) {
        view.clear();
        return ShowResult::Cleared;
    }
    // documentBytes runs first, as an argument, so when it throws, neither the read into the view
    // nor the write below has begun.
    rtf::read(documents::documentBytes(number), view, zoom);
    workFile.write(number);
    return ShowResult::Shown;
}

bool RezoomNode(int absoluteIndex, QTextDocument& view, double zoom)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number <= 0)
        return false;
    rtf::read(documents::documentBytes(number), view, zoom);
    return true;
}

std::unique_ptr<QTextDocument> DocumentForPages(int absoluteIndex, const fillin::Fills& fills)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number <= 0)
        return nullptr;
    auto document = std::make_unique<QTextDocument>();
    const QByteArray bytes = documents::documentBytes(number);
    rtf::read(fillin::fillsAnything(fills) ? fillin::filledRtf(bytes, fills) : bytes, *document);
    return document;
}

} // namespace handling
