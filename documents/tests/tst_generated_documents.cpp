#include "rtf/textencoding.h"

#include "catalogue/catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "rtf/reader.h"

namespace {

// True when the braces of `rtf` nest and the first group closes at its last brace.
bool bracesBalance(const QByteArray& rtf)
{
    int depth = 0;
    qsizetype lastClose = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i; // \{ \} and \\ are text; any other control word is skipped letter by letter
        } else if (c == '{') {
            if (depth == 0 && lastClose >= 0)
                return false; // a second top-level group
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                return false;
            lastClose = i;
        }
    }
    return depth == 0;
}

} // namespace

class TestGeneratedDocuments : public QObject {
    Q_OBJECT

private slots:
    void document_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        const QString listed = QString::fromUtf8(COURT_GENERATED_DOCUMENTS);
        if (listed.isEmpty())
            QSKIP("This build generates no documents.");
        for (const QString& path : listed.split(u'|')) {
            const QString name = QFileInfo(path).fileName();
            QTest::newRow(qPrintable(name)) << path << name.sliced(name.indexOf(u'_') + 1).toInt();
        }
    }

    void document()
    {
        QFETCH(QString, path);
        QFETCH(int, number);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();

        QVERIFY(bytes.startsWith("{\\rtf1"));
        QVERIFY(bytes.contains("\\ansicpg1251"));
        QVERIFY(bytes.contains("\\deflang1049"));
        QByteArray title;
        QString reason;
        QVERIFY(rtf::appendRtfText(title, catalogue::documentCaption(number), &reason));
        QVERIFY(bytes.contains("{\\info{\\title " + title + "}}"));
        QVERIFY(bytes.endsWith("}")); // the closing brace is the last byte
        QVERIFY(bracesBalance(bytes));

        // Read back cleanly, the document shows every word of its title lines, and no letter
        // fell back to the '?' that stands in for a \u escape.
        QTextDocument document;
        const rtf::ReadReport report = rtf::read(bytes, document);
        QVERIFY2(report.wellFormed, qPrintable(report.problems.join(QStringLiteral("; "))));
        const QString text = rtf::toPlainText(bytes);
        QFile source(
            QStringLiteral(COURT_SOURCES_DIR "/%1.txt").arg(number, 3, 10, QLatin1Char('0')));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.errorString()));
        const QString sourceText = QString::fromUtf8(source.readAll());
        const QStringList lines = sourceText.split(u'\n');
        qsizetype questionMarks = 0;
        int notes = 0;
        for (const QString& line : lines) {
            questionMarks += line.startsWith(u'#') ? 0 : line.count(u'?');
            notes += line.trimmed().startsWith(QStringLiteral("! ")) ? 1 : 0;
        }
        QCOMPARE(text.count(u'?'), questionMarks);
        // Every note of the source, and nothing else, reads back marked as a note to the reader.
        int marked = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            marked += block.blockFormat().boolProperty(rtf::ReaderNoteProperty) ? 1 : 0;
        QCOMPARE(marked, notes);
        static const QRegularExpression markup(QStringLiteral("\\*\\*|[{}\\\\]"));
        for (const QString& line : lines) {
            const QString trimmed = line.trimmed();
            if (!trimmed.startsWith(QStringLiteral("= ")) &&
                !trimmed.startsWith(QStringLiteral("== ")))
                continue;
            const QString words = trimmed.sliced(trimmed.indexOf(u' ') + 1).remove(markup);
            for (const QString& word : words.split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(text.contains(word), qPrintable(word));
        }
    }
};

QTEST_MAIN(TestGeneratedDocuments)
#include "tst_generated_documents.moc"
