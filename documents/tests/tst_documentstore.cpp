#include "documents/documentstore.h"
#include "documents/error.h"
#include "documents/workfilewriter.h"
#include "testsupport/files.h"
#include "testsupport/testhome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace documents;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

QString errorOf(void (*operation)(int), int argument)
{
    try {
        operation(argument);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestDocumentStore : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestHome> m_home;

private slots:
    // Every test starts from a home folder of its own, without a working folder.
    void init()
    {
        m_home = std::make_unique<testsupport::TestHome>();
        QVERIFY(m_home->isValid());
    }

    // MIRVAL_DOCS in the home folder; on Windows the fixed C:\MIRVAL_DOCS, whatever HOME says.
    void workPathsLieInTheWorkFolder()
    {
#ifdef Q_OS_WIN
        const QString folder = QStringLiteral("C:/MIRVAL_DOCS");
#else
        const QString folder = m_home->path() + QStringLiteral("/MIRVAL_DOCS");
#endif
        QCOMPARE(WorkFolder(), folder);
        QCOMPARE(WorkFile(), folder + QStringLiteral("/r.rtf"));
    }

    void prepareRemovesTheOldWorkFileAndKeepsExports()
    {
        PrepareWorkFolder();
        QVERIFY(QFileInfo(WorkFolder()).isDir());
        QVERIFY(writeFile(WorkFile(), "old"));
        QVERIFY(writeFile(WorkFolder() + QStringLiteral("/Талап арыз.rtf"), "edited by the user"));
        PrepareWorkFolder();
        QVERIFY(!QFile::exists(WorkFile()));
        QCOMPARE(readFile(WorkFolder() + QStringLiteral("/Талап арыз.rtf")),
                 QByteArray("edited by the user"));
    }

    void extractionCopiesTheResourceByteForByte()
    {
        PrepareWorkFolder();
        for (int number : {1, 22, 39}) {
            ExtractDocument(number);
            const QByteArray extracted = readFile(WorkFile());
            // The resource as the build generated it, read from disk rather than from the
            // resource system, so a resource that alters its content would be caught.
            QCOMPARE(extracted,
                     readFile(QStringLiteral(COURT_GENERATED_DIR "/DOC_%1").arg(number)));
            QVERIFY(extracted.startsWith("{\\rtf1"));
            ExtractDocument(number);
            QCOMPARE(readFile(WorkFile()), extracted);
        }
        QCOMPARE(QDir(WorkFolder()).entryList(QDir::Files), QStringList{QStringLiteral("r.rtf")});
    }

    void missingResourceLeavesTheWorkFileAlone_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("past the catalogue") << 151;
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -3;
    }
    void missingResourceLeavesTheWorkFileAlone()
    {
        QFETCH(int, number);
        PrepareWorkFolder();
        ExtractDocument(1);
        const QByteArray before = readFile(WorkFile());
        // The system's text, then what to do about it.
        const QString message = errorOf(ExtractDocument, number);
        QVERIFY2(message.startsWith(QStringLiteral("Resource DOC_%1 not found. ").arg(number)) &&
                     message.contains(QStringLiteral("installing the program again")),
                 qPrintable(message));
        QCOMPARE(readFile(WorkFile()), before);
    }

    // The working file written off the caller's thread: the latest request wins, a failure is
    // reported with the store's own message, and the writer finishes its last write as it goes.
    void workFileWriterKeepsTheLatestDocument()
    {
        PrepareWorkFolder();
        QStringList failures;
        {
            WorkFileWriter writer([&failures](const QString& message) { failures << message; });
            for (int number = 1; number <= 20; ++number)
                writer.write(number);
            writer.wait();
            QCOMPARE(readFile(WorkFile()), documentBytes(20));

            // A folder where the file must go: reported; once it is gone the writer goes on.
            QVERIFY(QFile::remove(WorkFile()));
            QVERIFY(QDir().mkdir(WorkFile()));
            writer.write(3);
            writer.wait();
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures[0].startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                                .arg(QDir::toNativeSeparators(WorkFile()))),
                     qPrintable(failures[0]));
            QVERIFY(QDir().rmdir(WorkFile()));
            writer.write(4);
        }
        QCOMPARE(readFile(WorkFile()), documentBytes(4));
        QCOMPARE(failures.size(), 1);
        QCOMPARE(QDir(WorkFolder()).entryList(QDir::Files), QStringList{QStringLiteral("r.rtf")});
    }

    void failedWriteIsReportedAndLeavesNoPartialFile()
    {
        // A plain file where the folder must be: no file can be created inside it, for anyone.
        QVERIFY(writeFile(WorkFolder(), "not a folder"));
        PrepareWorkFolder();
        const QString message = errorOf(ExtractDocument, 1);
        QVERIFY2(message.startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                        .arg(QDir::toNativeSeparators(WorkFile()))),
                 qPrintable(message));
        QVERIFY(message.size() > QStringLiteral("Cannot create file \"\". ").size() +
                                     WorkFile().size()); // the system's reason follows
        QCOMPARE(readFile(WorkFolder()), QByteArray("not a folder"));
    }

    void failedReplaceKeepsThePreviousState()
    {
        // A folder in place of the working file cannot be replaced by a file: the write fails
        // after the new content was written beside it, which must then disappear.
        PrepareWorkFolder();
        QVERIFY(QDir().mkdir(WorkFile()));
        QVERIFY(errorOf(ExtractDocument, 1).startsWith(QStringLiteral("Cannot create file")));
        QVERIFY(QFileInfo(WorkFile()).isDir());
        QCOMPARE(
            QDir(WorkFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("r.rtf")});
    }

    void discardRemovesOnlyTheWorkFile()
    {
        PrepareWorkFolder();
        ExtractDocument(2);
        QVERIFY(writeFile(WorkFolder() + QStringLiteral("/Өтініш.rtf"), "export"));
        DiscardWorkFile();
        QVERIFY(!QFile::exists(WorkFile()));
        QVERIFY(QFile::exists(WorkFolder() + QStringLiteral("/Өтініш.rtf")));
        DiscardWorkFile(); // nothing left to delete is fine
    }
};

QTEST_GUILESS_MAIN(TestDocumentStore)
#include "tst_documentstore.moc"
