#include "handling/paging.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace handling {
namespace {

constexpr double PointsPerMm = 72.0 / 25.4;

// The document's paper and margins in points, as its RTF set them; A4 and 2 cm where it set
// none (our documents always set them).
QPageLayout pageLayoutOf(const QTextDocument& document)
{
    QSizeF paper = document.property("rtfPaperSize").toSizeF();
    if (paper.width() < 72 || paper.height() < 72)
        paper = QSizeF(210 * PointsPerMm, 297 * PointsPerMm);
    QMarginsF margins = document.property("rtfMargins").value<QMarginsF>();
    if (margins.isNull())
        margins = QMarginsF(20, 20, 20, 20) * PointsPerMm;
    const QPageSize size(paper, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}

} // namespace

void PaintPages(const QTextDocument& document, QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayoutOf(document));
    // A copy laid out for the device's pages: the view's document keeps its own layout.
    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat root = pages->rootFrame()->frameFormat();
    root.setMargin(0);
    pages->rootFrame()->setFrameFormat(root);
    const QRectF body = device.pageLayout().paintRectPixels(device.logicalDpiX());
    pages->setPageSize(body.size());

    // Each page is drawn with the painter clipped to it, and the layout told to skip what lies
    // outside. The layout draws a line that starts on the part's bottom edge, and, where a
    // paragraph runs over from the page before, the line just above the part: invisible under
    // the clip, but in a PDF still text that search and copy find twice. So the part ends just
    // above the next page's top, and where a paragraph runs over it starts at the bottom of the
    // page's own first line, which makes the "line above" that line itself.
    const double height = body.height();
    const int count = std::max(1, pages->pageCount());
    std::vector<double> drawFrom(static_cast<std::size_t>(count));
    for (int page = 0; page < count; ++page)
        drawFrom[static_cast<std::size_t>(page)] = page * height;
    QAbstractTextDocumentLayout* layout = pages->documentLayout();
    struct RunOver {
        QTextBlock block;
        int line;
        int page;
    };
    std::vector<RunOver> runOvers;
    for (QTextBlock block = pages->begin(); block.isValid(); block = block.next()) {
        const double origin = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 1; lines && i < lines->lineCount(); ++i) {
            const double before = origin + lines->lineAt(i - 1).y();
            const QTextLine line = lines->lineAt(i);
            const double top = origin + line.y();
            const int page = static_cast<int>(std::floor(top / height));
            if (page < 1 || page >= count || before >= page * height)
                continue; // not the first line of a page in a paragraph from the page before
            auto& from = drawFrom[static_cast<std::size_t>(page)];
            from = std::max(from, top + line.height() + 0.5);
            runOvers.push_back({block, i, page});
        }
    }
    QPainter painter(&device);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int page = 0; page < count; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        const QRectF sheet(0, page * height, body.width(), height);
        painter.translate(0, -sheet.top());
        painter.setClipRect(sheet);
        const double from = drawFrom[static_cast<std::size_t>(page)];
        // The bottom edge is the next page's: a line laid out right there belongs to it.
        context.clip = QRectF(0, from, sheet.width(), sheet.bottom() - 0.5 - from);
        layout->draw(&painter, context);
        // A paragraph whose run-over is a single last line now lies wholly above the part drawn,
        // so the layout skips it: draw that line here.
        for (const RunOver& r : runOvers) {
            const QRectF rect = layout->blockBoundingRect(r.block);
            if (r.page == page && rect.bottom() <= from)
                r.block.layout()->lineAt(r.line).draw(&painter, rect.topLeft());
        }
        painter.restore();
    }
}

void SavePdf(const QTextDocument& document, const QString& path)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Образцы исковых заявлений"));
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setResolution(300);
        PaintPages(document, writer);
    }
    documents::writeFileAtomically(path, bytes);
}

QString proposedPdfPath(int absoluteIndex)
{
    if (catalogue::DocumentNumberAt(absoluteIndex) <= 0)
        return {};
    QString caption = catalogue::captionAt(absoluteIndex);
    while (!caption.isEmpty() && caption.back().isSpace())
        caption.chop(1);
    return documents::WorkFolder() + u'/' + caption + QStringLiteral(".pdf");
}

} // namespace handling
