// libFuzzer entry point for the RTF reader: every input is read into a document, laid out when
// it is small, and converted to plain text. Crashes, sanitizer reports, leaks, hangs and a plain
// text that differs from the document's text are the findings; the reader's own reports of
// damaged input are not.
#include "rtf/reader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Layout needs fonts, and fonts need a GUI application; the offscreen platform needs no
    // display. The application lives for the whole process on purpose.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static QGuiApplication* app = new QGuiApplication(appArgc, appArgv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    const rtf::ReadReport report = rtf::read(bytes, document);
    if (report.wellFormed != report.problems.isEmpty())
        std::abort();
    // The plain-text path must give what the document holds: each block's text and a newline,
    // line separators as newlines.
    QString blocks;
    for (QTextBlock b = document.begin(); b != document.end(); b = b.next())
        blocks += b.text().replace(QChar::LineSeparator, u'\n') + u'\n';
    if (rtf::toPlainText(bytes) != blocks)
        std::abort();
    // Laying out is far slower than reading, so only small inputs pay for it.
    if (size <= 512) {
        document.setTextWidth(400);
        (void)document.documentLayout()->documentSize();
    }
    return 0;
}
