#include "rtf/reader.h"

#include "rtf/builder.h"
#include "rtf/documentwriter.h"

#include <QMarginsF>
#include <QSizeF>
#include <QTextDocument>

namespace rtf {

ReadReport read(QByteArrayView bytes, QTextDocument& document, double scale)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);

    Problems problems;
    Tables tables;
    {
        // Emptied inside the edit block, the document reports the whole read as one change
        // from nothing: its layout then lays out what is shown first and the rest in idle
        // time, instead of the whole document before the first paint.
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        document.clear();
        DocumentWriter writer(cursor, tables, problems, scale);
        Builder builder(writer, tables, problems);
        builder.run(bytes);
        cursor.endEditBlock();
    }

    // The page is kept for printing and preview; on screen the document flows to its view.
    const PageSetup& page = tables.page;
    const auto points = [](int twips) { return twips / 20.0; };
    document.setProperty("rtfPaperSize", QSizeF(points(page.paperWidth), points(page.paperHeight)));
    document.setProperty("rtfMargins", QVariant::fromValue(QMarginsF(
                                           points(page.marginLeft), points(page.marginTop),
                                           points(page.marginRight), points(page.marginBottom))));
    document.setUndoRedoEnabled(undo);
    document.setModified(false);

    ReadReport report;
    report.wellFormed = problems.empty();
    report.kinds = problems.kinds();
    report.problems = problems.messages();
    return report;
}

} // namespace rtf
