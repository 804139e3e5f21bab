#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "documents/workfilewriter.h"
#include "handling/paging.h"
#include "handling/sending.h"
#include "handling/shell.h"
#include "handling/showing.h"
#include "rtf/reader.h"
#include "testsupport/files.h"
#include "testsupport/recordingshell.h"
#include "testsupport/testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <memory>

using namespace handling;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

QString exportPath(const QString& name)
{
    return documents::WorkFolder() + u'/' + name;
}

// The absolute index of document `number` (the catalogue places document 1 at index 1).
int indexOfDocument(int number)
{
    for (int index = 0; index < catalogue::NodeCount; ++index) {
        if (catalogue::DocumentNumberAt(index) == number)
            return index;
    }
    return -1;
}

QStringList filesInWorkFolder()
{
    return QDir(documents::WorkFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// What `program` prints for `arguments`; empty when it cannot be run.
QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// `text` without its white space: a PDF's text breaks lines (and words at a hyphen) where the
// page does.
QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The PDFs are read back with poppler's tools and LibreOffice. Windows has neither of its own,
// and under Wine a Windows program cannot use the Linux ones: Wine starts a Linux program but
// gives no handle to wait on or to read its output from. So on Windows the checks that need them
// are skipped unless they are installed there.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_PDF_READERS()                                                                 \
    do {                                                                                           \
        for (const char* reader : {"pdfinfo", "pdffonts", "pdftotext", "soffice"})                 \
            if (QStandardPaths::findExecutable(QString::fromLatin1(reader)).isEmpty())             \
                QSKIP("poppler's tools and LibreOffice, which read the PDF back, are not "         \
                      "installed on this Windows system");                                         \
    } while (false)
#else
#define SKIP_WITHOUT_PDF_READERS()                                                                 \
    do {                                                                                           \
    } while (false)
#endif

int pagesOf(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(outputOf(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestHandling : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestHome> m_home;
    std::unique_ptr<RecordingShell> m_shell;
    std::unique_ptr<Sender> m_sender;
    std::unique_ptr<documents::WorkFileWriter> m_workFile;
    QStringList m_writeFailures;
    QTextDocument m_view;

    // Shows the node at `absoluteIndex` and lets its working file land, as the main window does
    // before it sends or exits.
    ShowResult show(int absoluteIndex)
    {
        const ShowResult result = ShowNode(absoluteIndex, m_view, *m_workFile);
        m_workFile->wait();
        return result;
    }

    // Selects the node at `absoluteIndex` as the main window does: the view follows and the
    // sender forgets its last export.
    void select(int absoluteIndex)
    {
        m_sender->selectionChanged();
        show(absoluteIndex);
    }

    // Saves the shown document as a PDF at `path` and tells whether that failed as it must:
    // with "Cannot create file "<path>". <reason>".
    bool pdfIsRefused(const QString& path)
    {
        try {
            SavePdf(m_view, path);
        } catch (const documents::Error& error) {
            const QString expected =
                QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path));
            if (error.message().startsWith(expected))
                return true;
            qWarning("unexpected message: %s", qPrintable(error.message()));
            return false;
        }
        qWarning("the PDF was written");
        return false;
    }

    QString sendError(int absoluteIndex)
    {
        try {
            m_sender->Send(absoluteIndex);
        } catch (const documents::Error& error) {
            return error.message();
        }
        return {};
    }

private slots:
    void init()
    {
        m_home = std::make_unique<testsupport::TestHome>();
        QVERIFY(m_home->isValid());
        documents::PrepareWorkFolder();
        m_shell = std::make_unique<RecordingShell>();
        m_sender = std::make_unique<Sender>(*m_shell);
        m_writeFailures.clear();
        m_workFile = std::make_unique<documents::WorkFileWriter>(
            [this](const QString& message) { m_writeFailures << message; });
        m_view.clear();
    }

    void showingFollowsTheNodeKind()
    {
        QCOMPARE(show(1), ShowResult::Shown);
        QVERIFY(m_view.toPlainText().contains(QStringLiteral("ТАЛАП")));
        const QByteArray workFile = readFile(documents::WorkFile());
        QCOMPARE(workFile, documents::documentBytes(1));

        QCOMPARE(show(0), ShowResult::Cleared); // a category empties the view
        QVERIFY(m_view.isEmpty());
        QCOMPARE(readFile(documents::WorkFile()), workFile); // and leaves the working file

        QCOMPARE(show(23), ShowResult::Shown); // index 23 is document 22
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(22));
        const QString shown = m_view.toPlainText();
        QCOMPARE(show(175), ShowResult::Ignored);
        QCOMPARE(show(-1), ShowResult::Ignored);
        QCOMPARE(m_view.toPlainText(), shown);
        QVERIFY(m_writeFailures.isEmpty());
    }

    // The view does not wait for the disk: a working file that cannot be written is reported,
    // and the view shows the selection all the same.
    void aFailedWriteIsReportedAndTheViewFollows()
    {
        QCOMPARE(show(1), ShowResult::Shown);
        QVERIFY(QFile::remove(documents::WorkFile()));
        QVERIFY(QDir().mkdir(documents::WorkFile())); // a folder where the file must go
        QCOMPARE(show(2), ShowResult::Shown);
        QTextDocument expected;
        rtf::read(documents::documentBytes(2), expected);
        QCOMPARE(m_view.toPlainText(), expected.toPlainText());
        QCOMPARE(m_writeFailures.size(), 1);
        QVERIFY2(m_writeFailures[0].startsWith(
                     QStringLiteral("Cannot create file \"%1\". ")
                         .arg(QDir::toNativeSeparators(documents::WorkFile()))),
                 qPrintable(m_writeFailures[0]));
        QVERIFY(QFileInfo(documents::WorkFile()).isDir());
    }

    void sendExportsTheWorkFileUnderTheCaption_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("document 1") << 1 << QStringLiteral("Талап арыз.rtf");
        QTest::newRow("trailing blank kept")
            << 2 << QStringLiteral("Мемлекеттік баж төлеуден босату туралы өтініш .rtf");
    }
    void sendExportsTheWorkFileUnderTheCaption()
    {
        QFETCH(int, number);
        QFETCH(QString, fileName);
        select(indexOfDocument(number));
        const QString path = m_sender->Send(indexOfDocument(number));
        QCOMPARE(path, exportPath(fileName));
        QCOMPARE(m_shell->opened, QStringList{path});
        QCOMPARE(readFile(path), documents::documentBytes(number));
        QVERIFY(!QFile::exists(documents::WorkFile())); // moved, not copied
        QVERIFY(!m_view.isEmpty());                     // the view still shows the document
    }

    void sendingTwiceReopensTheSameExport()
    {
        select(1);
        const QString first = m_sender->Send(1);
        QVERIFY(writeFile(first, "saved by the word processor"));
        QCOMPARE(m_sender->Send(1), first);
        QCOMPARE(m_shell->opened, (QStringList{first, first}));
        QCOMPARE(readFile(first), QByteArray("saved by the word processor"));
        QCOMPARE(filesInWorkFolder(), QStringList{QStringLiteral("Талап арыз.rtf")});

        // Deleted behind our back: the next send makes it anew instead of opening nothing.
        QVERIFY(QFile::remove(first));
        QCOMPARE(m_sender->Send(1), first);
        QCOMPARE(readFile(first), documents::documentBytes(1));
    }

    void aTakenNameGetsTheNextFreeNumber()
    {
        // Documents 4 and 7 share the caption "Өтініш"; an export never replaces another.
        select(indexOfDocument(4));
        const QString first = m_sender->Send(indexOfDocument(4));
        QVERIFY(writeFile(first, "the user's filled-in petition"));
        select(indexOfDocument(7));
        const QString second = m_sender->Send(indexOfDocument(7));
        QCOMPARE(second, exportPath(QStringLiteral("Өтініш (2).rtf")));
        QCOMPARE(readFile(second), documents::documentBytes(7));
        QCOMPARE(readFile(first), QByteArray("the user's filled-in petition"));

        // The same document selected again later is a new export too.
        select(indexOfDocument(4));
        QCOMPARE(m_sender->Send(indexOfDocument(4)), exportPath(QStringLiteral("Өтініш (3).rtf")));
        QCOMPARE(readFile(exportPath(QStringLiteral("Өтініш (3).rtf"))),
                 documents::documentBytes(4));
    }

    void theExportHoldsTheSelectedDocumentWhateverTheWorkFileHolds()
    {
        select(1);
        // Another running copy of the program replaced the shared working file meanwhile.
        QVERIFY(writeFile(documents::WorkFile(), documents::documentBytes(3)));
        const QString path = m_sender->Send(1);
        QCOMPARE(readFile(path), documents::documentBytes(1));
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(3));

        // Or removed it: the export is still made.
        select(2);
        QVERIFY(QFile::remove(documents::WorkFile()));
        QCOMPARE(readFile(m_sender->Send(2)), documents::documentBytes(2));
    }

    void nothingToSendIsRefused_data()
    {
        QTest::addColumn<int>("selectedIndex");
        QTest::newRow("category") << 0;
        QTest::newRow("nothing selected") << -1;
    }
    void nothingToSendIsRefused()
    {
        QFETCH(int, selectedIndex);
        select(1); // a working file from an earlier document must not be exported as a category
        select(selectedIndex);
        QCOMPARE(sendError(selectedIndex),
                 QStringLiteral("Select a document in the catalogue to send it to the word "
                                "processor."));
        // A slip of the user's, told as information rather than as an error.
        QVERIFY_THROWS_EXCEPTION(documents::Slip, m_sender->Send(selectedIndex));
        QVERIFY(m_shell->opened.isEmpty());
        QCOMPARE(filesInWorkFolder(), QStringList{QStringLiteral("r.rtf")});
    }

    void aRefusingShellIsReportedWithTheExport()
    {
        m_shell->accepts = false;
        select(1);
        const QString message = sendError(1);
        const QString path = exportPath(QStringLiteral("Талап арыз.rtf"));
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QCOMPARE(readFile(path), documents::documentBytes(1)); // the export is there to open
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The real shell, with a stand-in xdg-open first on PATH that records its argument and exits
    // with the status of the row.
    void desktopShellHearsTheOpenersVerdict_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("refused");
        QTest::newRow("opened") << 0 << false;
        QTest::newRow("no program for the type") << 3 << true;
        QTest::newRow("action failed") << 4 << true;
    }
    void desktopShellHearsTheOpenersVerdict()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, refused);
        const QString bin = m_home->filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkdir(bin));
        const QString record = m_home->filePath(QStringLiteral("opened.txt"));
        QVERIFY(writeFile(bin + QStringLiteral("/xdg-open"),
                          QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                              .arg(record)
                              .arg(exitCode)
                              .toUtf8()));
        QVERIFY(QFile::setPermissions(bin + QStringLiteral("/xdg-open"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);

        DesktopShell shell;
        QStringList lateRefusals;
        shell.setLateRefusalHandler([&](const QString& file) { lateRefusals << file; });
        const QString file = exportPath(QStringLiteral("Өтініш (2).rtf"));
        QVERIFY(shell.open(file));
        QTRY_COMPARE(readFile(record), file.toUtf8());
        QTRY_COMPARE(lateRefusals, refused ? QStringList{file} : QStringList{});
        if (!refused) // give a wrong late report the chance to show itself
            QTest::qWait(100);
        QCOMPARE(lateRefusals.size(), refused ? 1 : 0);

        qputenv("PATH", QFile::encodeName(m_home->filePath(QStringLiteral("empty"))));
        QVERIFY(!shell.open(file)); // no opener at all: refused at once
        qputenv("PATH", path);
    }
#endif

#ifdef Q_OS_WIN
    // The real shell, Windows' own open request: a stand-in (open-recorder.exe, beside this test)
    // registered for a file type of the test's own records the file it is asked to open; a type
    // that nothing is registered for is refused at once. The user's own types are left alone.
    void desktopShellOpensWithTheRegisteredProgram()
    {
        const QString type =
            QStringLiteral(".court-test-%1").arg(QCoreApplication::applicationPid());
        const QString progId = QStringLiteral("CourtSamplesTest") + type;
        const QString recorder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                          QStringLiteral("/open-recorder.exe"));
        QVERIFY(QFileInfo::exists(recorder));
        const QString record = m_home->filePath(QStringLiteral("opened.txt"));
        const QString command =
            QStringLiteral("\"%1\" \"%2\" \"%3\"")
                .arg(recorder, QDir::toNativeSeparators(record), QStringLiteral("%1"));
        // A user registers types in HKEY_CURRENT_USER\Software\Classes, which Windows shows
        // through HKEY_CLASSES_ROOT. Wine does not (its HKEY_CLASSES_ROOT is the machine's
        // classes alone), so there the type goes into HKEY_CLASSES_ROOT itself as well.
        QSettings user(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"),
                       QSettings::NativeFormat);
        QSettings classes(QStringLiteral("HKEY_CLASSES_ROOT"), QSettings::NativeFormat);
        const auto unregister = qScopeGuard([&] {
            for (QSettings* place : {&user, &classes}) {
                place->remove(type);
                place->remove(progId);
                place->sync();
            }
        });
        for (QSettings* place : {&user, &classes}) {
            place->setValue(type + QStringLiteral("/Default"), progId);
            place->setValue(progId + QStringLiteral("/shell/open/command/Default"), command);
            place->sync();
            QCOMPARE(place->status(), QSettings::NoError);
            classes.sync();
            if (classes.value(type + QStringLiteral("/Default")).toString() == progId)
                break;
        }

        DesktopShell shell;
        QStringList lateRefusals;
        shell.setLateRefusalHandler([&](const QString& file) { lateRefusals << file; });
        const QString file = exportPath(QStringLiteral("Өтініш (2)") + type);
        QVERIFY(writeFile(file, "export"));
        QVERIFY(shell.open(file));
        QTRY_COMPARE(QString::fromUtf8(readFile(record)), QDir::toNativeSeparators(file));

        const QString unregistered = exportPath(QStringLiteral("Өтініш.court-test-none"));
        QVERIFY(writeFile(unregistered, "export"));
        QVERIFY(!shell.open(unregistered));
        QVERIFY(lateRefusals.isEmpty()); // Windows answers at once, never later
    }
#endif

    void anExportThatCannotBeWrittenOpensNothing()
    {
        select(1);
        // Removing the folder and putting a file in its place makes every write in it fail.
        QVERIFY(QDir(documents::WorkFolder()).removeRecursively());
        QVERIFY(writeFile(documents::WorkFolder(), "not a folder"));
        const QString message = sendError(1);
        QVERIFY2(message.startsWith(QStringLiteral("Cannot create file \"")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("Талап арыз.rtf")));
        QVERIFY(m_shell->opened.isEmpty());
    }
    // The PDF of a real document: A4 with the document's own margins, its text extractable as
    // the reader's plain text (white space aside), as many pages as LibreOffice lays out, give
    // or take one.
    void pdfOfADocument()
    {
        QCOMPARE(show(1), ShowResult::Shown);
        const QString path = proposedPdfPath(1);
        QCOMPARE(QFileInfo(path).fileName(),
                 catalogue::captionAt(1).trimmed() + QStringLiteral(".pdf"));
        QCOMPARE(QFileInfo(path).path(), documents::WorkFolder());
        SavePdf(m_view, path);
        QVERIFY(readFile(path).startsWith("%PDF-"));
        SKIP_WITHOUT_PDF_READERS();

        const QString info = outputOf(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(
                     QStringLiteral("Page size: +595[.\\d]* x 84[12][.\\d]* pts \\(A4\\)"))),
                 qPrintable(info));
        // Every font is embedded.
        const QStringList fonts =
            outputOf(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(fonts.size() > 2, qPrintable(fonts.join(u'\n')));
        for (const QString& font : fonts.mid(2))
            QVERIFY2(font.contains(QRegularExpression(
                         QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))),
                     qPrintable(font));
        const QString text = outputOf(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                       QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("ТАЛАП")));
        QCOMPARE(squeezed(text), squeezed(rtf::toPlainText(documents::documentBytes(1))));

        // The text keeps inside the document's margins (points, from the RTF's own).
        const QMarginsF margins = m_view.property("rtfMargins").value<QMarginsF>();
        const QString boxes = outputOf(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        double left = 1e9, top = 1e9, right = 0;
        const QRegularExpression word(
            QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\""));
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            left = std::min(left, m.captured(1).toDouble());
            top = std::min(top, m.captured(2).toDouble());
            right = std::max(right, m.captured(3).toDouble());
        }
        QVERIFY2(std::abs(left - margins.left()) < 3, qPrintable(QString::number(left)));
        QVERIFY2(top >= margins.top() - 1 && top < margins.top() + 20,
                 qPrintable(QString::number(top)));
        QVERIFY2(right <= 595.276 - margins.right() + 1, qPrintable(QString::number(right)));

        // LibreOffice lays the same RTF out on about as many pages.
        const QString rtf = documents::WorkFolder() + QStringLiteral("/r.rtf");
        QVERIFY(QProcess::execute(QStringLiteral("soffice"),
                                  {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                   QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                   m_home->path(), rtf}) == 0);
        const int ours = pagesOf(path);
        const int theirs = pagesOf(m_home->path() + QStringLiteral("/r.pdf"));
        QVERIFY2(ours > 0 && std::abs(ours - theirs) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ours).arg(theirs)));
    }

    // Every document's PDF holds its text once: no line lost or drawn twice where a paragraph
    // or a table runs over a page break. (Table cells may come out of a PDF in another order,
    // so the letters are counted here; pdfOfADocument compares the order too.)
    void everyPdfHoldsItsTextOnce()
    {
        SKIP_WITHOUT_PDF_READERS();
        QTextDocument document;
        const QString path = m_home->path() + QStringLiteral("/d.pdf");
        for (int number = 1; number <= catalogue::DocumentCount; ++number) {
            const QByteArray bytes = documents::documentBytes(number);
            rtf::read(bytes, document);
            SavePdf(document, path);
            const QString text = outputOf(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                           QStringLiteral("UTF-8"), path, QStringLiteral("-")});
            QString pdfLetters = squeezed(text);
            QString ourLetters = squeezed(rtf::toPlainText(bytes));
            std::sort(pdfLetters.begin(), pdfLetters.end());
            std::sort(ourLetters.begin(), ourLetters.end());
            QVERIFY2(pdfLetters == ourLetters,
                     qPrintable(QStringLiteral("document %1").arg(number)));
        }
    }

    // A full disk: the PDF's write fails, says why and leaves nothing half-written.
    void pdfOnAFullDisk()
    {
        QTemporaryDir disk;
        QVERIFY(disk.isValid());
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=16k"), QStringLiteral("tmpfs"), disk.path()});
        if (!mount.waitForFinished() || mount.exitCode() != 0)
            QSKIP("a small tmpfs cannot be mounted here (needs root and a system that allows it)");
        const auto unmount =
            qScopeGuard([&disk] { QProcess::execute(QStringLiteral("umount"), {disk.path()}); });
        QCOMPARE(show(1), ShowResult::Shown);
        const QString path = disk.path() + QStringLiteral("/a.pdf");
        QVERIFY(pdfIsRefused(path));
        QVERIFY(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A PDF that cannot be written says why and leaves nothing behind.
    void pdfThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder missing") << QStringLiteral("no such folder/a.pdf");
        QTest::newRow("a file where the folder must be") << QStringLiteral("r.rtf/a.pdf");
        QTest::newRow("name too long") << QString(300, u'ә') + QStringLiteral(".pdf");
    }
    void pdfThatCannotBeWritten()
    {
        QFETCH(QString, name);
        QCOMPARE(show(1), ShowResult::Shown);
        const QString path = documents::WorkFolder() + u'/' + name;
        const QStringList before = filesInWorkFolder();
        QVERIFY(pdfIsRefused(path));
        QCOMPARE(filesInWorkFolder(), before);
    }
};

QTEST_MAIN(TestHandling)
#include "tst_handling.moc"
