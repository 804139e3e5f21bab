#include "fillin/blanks.h"
#include "fillin/filledrtf.h"
#include "fillin/form.h"
#include "fillin/values.h"
#include "fillin/viewfill.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "rtf/reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace fillin;

namespace {

QString labelOf(const std::vector<Blank>& blanks, int index)
{
    return index < int(blanks.size()) ? blanks[std::size_t(index)].label : QString();
}

// The typed text a test fills in: the characters RTF and a word processor must get right.
const QString Hostile = QStringLiteral("a\\b{c}d\ne\tf\u200Fg\U0001F600h\u0301ñ\u0001ІҚӘ");

} // namespace

class TestFillIn : public QObject {
    Q_OBJECT

private slots:
    // Every blank of every document is found once, in order, with a label; and every run of
    // underscores the paper prints (outside its hints and notes) is inside a blank.
    void everyDocumentsBlanks()
    {
        QTextDocument document;
        int total = 0;
        for (int number = 1; number <= catalogue::DocumentCount; ++number) {
            const QByteArray bytes = documents::documentBytes(number);
            rtf::read(bytes, document);
            const std::vector<Blank> blanks = findBlanks(document);
            const std::vector<Span> spans = blankSpans(document);
            const auto where = [number](int i) {
                return qPrintable(QStringLiteral("document %1, blank %2").arg(number).arg(i + 1));
            };
            QCOMPARE(int(blanks.size()), int(bytes.count("{\\*\\bkmkstart blank")));
            QVERIFY2(!blanks.empty(), where(0));
            for (int i = 0; i < int(blanks.size()); ++i) {
                const Blank& blank = blanks[std::size_t(i)];
                QCOMPARE(blank.name, QStringLiteral("blank%1").arg(i + 1));
                QVERIFY2(!blank.label.trimmed().isEmpty(), where(i));
                QVERIFY2(blank.original.contains(u'_'), where(i));
            }
            QList<bool> inBlank(document.characterCount(), false);
            for (const Span& span : spans) {
                for (int p = span.start; p < span.start + span.length; ++p)
                    inBlank[p] = true;
            }
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                if (block.blockFormat().boolProperty(rtf::ReaderNoteProperty))
                    continue;
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    if (f.charFormat().fontPointSize() < 12) // a hint
                        continue;
                    for (int p = 0; p < f.length(); ++p) {
                        QVERIFY2(
                            f.text()[p] != u'_' || inBlank[f.position() + p],
                            qPrintable(
                                QStringLiteral("document %1: %2").arg(number).arg(block.text())));
                    }
                }
            }
            total += int(blanks.size());
        }
        qInfo("%d blanks in %d documents", total, catalogue::DocumentCount);
    }

    // What the blanks of document 1 are labelled and what they ask for.
    void labelsAndKinds()
    {
        QTextDocument document;
        rtf::read(documents::documentBytes(1), document);
        const std::vector<Blank> blanks = findBlanks(document);
        QVERIFY(blanks.size() > 30);
        const auto find = [&blanks](const QString& label) {
            for (const Blank& b : blanks) {
                if (b.label == label)
                    return b;
            }
            return Blank{};
        };
        QCOMPARE(labelOf(blanks, 0),
                 QStringLiteral("жауапкердің тұрғылықты жеріндегі соттың атауы, мысалы: Астана "
                                "қаласы Есіл аудандық"));
        QCOMPARE(labelOf(blanks, 1), QStringLiteral("тегі, аты, әкесінің аты"));
        QCOMPARE(blanks[2].label, QStringLiteral("ЖСН: 12 цифр"));
        QCOMPARE(blanks[2].kind, Kind::Id);
        QCOMPARE(blanks[3].label, QStringLiteral("Туған күні: күні, айы, жылы"));
        QCOMPARE(blanks[3].kind, Kind::DayMonthYear);
        QCOMPARE(blanks[4].label, QStringLiteral("Тұрғылықты жері: мекенжайы"));
        QCOMPARE(blanks[5].label, QStringLiteral("Ұялы телефоны:"));
        QCOMPARE(find(QStringLiteral("Талаптың бағасы: теңгемен")).kind, Kind::Sum);
        QCOMPARE(find(QStringLiteral("Қайтарылмаған негізгі борыш — Сомасы, теңге")).kind,
                 Kind::Sum);
        const Blank lent = find(QStringLiteral("Мен … ж. жауапкерге"));
        QCOMPARE(lent.kind, Kind::Date);
        QCOMPARE(lent.original, QStringLiteral("«___» ________ 20__"));
        QVERIFY(lent.context.startsWith(QStringLiteral("Мен «___» ________ 20__ ж. жауапкерге")));
        QCOMPARE(find(QStringLiteral("Күні:")).kind, Kind::Date);
    }

    void idCheckDigit_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // Check digits worked by hand: 9·1 + 1·4 + 1·6 + 3·7 + 1·11 = 51, 51 mod 11 = 7; for
        // "00000000010" the first sum is 10, the second 1·1 = 1; "60500000000" comes to 10 both
        // ways (6·1 + 5·3 = 21, 6·3 + 5·5 = 43).
        QTest::newRow("first weights") << QStringLiteral("900101300017") << true;
        QTest::newRow("wrong check digit") << QStringLiteral("900101300014") << false;
        QTest::newRow("second weights") << QStringLiteral("000000000101") << true;
        QTest::newRow("10 is no check digit") << QStringLiteral("000000000100") << false;
        QTest::newRow("never issued: 10 both ways") << QStringLiteral("605000000000") << false;
        QTest::newRow("eleven digits") << QStringLiteral("90010130001") << false;
        QTest::newRow("a letter") << QStringLiteral("90010130001a") << false;
        QTest::newRow("a BIN") << QStringLiteral("100140011059") << true;
    }
    void idCheckDigit()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(idChecksOut(number), valid);
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("written");
        const QDate march(2026, 3, 5);
        QTest::newRow("date") << march << int(Kind::Date) << QString()
                              << QStringLiteral("«5» наурыз 2026");
        QTest::newRow("day and month") << QDate(2026, 12, 31) << int(Kind::DayMonth) << QString()
                                       << QStringLiteral("«31» желтоқсан");
        QTest::newRow("year") << march << int(Kind::Year) << QString() << QStringLiteral("2026");
        QTest::newRow("in figures")
            << march << int(Kind::DayMonthYear) << QString() << QStringLiteral("05.03.2026");
        QTest::newRow("from") << march << int(Kind::DateYearFirst)
                              << QStringLiteral("мысалы: 5 наурыздан")
                              << QStringLiteral("2026 жылғы «5» наурыздан");
        QTest::newRow("to, another month's example")
            << QDate(2026, 9, 1) << int(Kind::DateYearFirst)
            << QStringLiteral("талап қойылған күн, мысалы: 5 қарашаға")
            << QStringLiteral("2026 жылғы «1» қыркүйекке");
        QTest::newRow("in") << QDate(2026, 6, 14) << int(Kind::DateYearFirst)
                            << QStringLiteral("мысалы: 14 сәуірде")
                            << QStringLiteral("2026 жылғы «14» маусымда");
        QTest::newRow("no example")
            << QDate(2026, 1, 2) << int(Kind::DateYearFirst) << QStringLiteral("күні")
            << QStringLiteral("2026 жылғы «2» қаңтар");
    }
    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(int, kind);
        QFETCH(QString, hint);
        QFETCH(QString, written);
        QCOMPARE(formatDate(date, Kind(kind), monthCaseIn(hint)), written);
    }

    void typedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("clean");
        const QChar nbsp(0x00A0);
        QTest::newRow("millions") << QStringLiteral("1250000")
                                  << (u'1' + nbsp + QStringLiteral("250") + nbsp +
                                      QStringLiteral("000"))
                                  << QStringLiteral("1250000");
        QTest::newRow("with tiyn") << QStringLiteral(" 12 500,50 ")
                                   << (QStringLiteral("12") + nbsp + QStringLiteral("500,50"))
                                   << QStringLiteral(" 12 500,50 ");
        QTest::newRow("short") << QStringLiteral("999") << QStringLiteral("999")
                               << QStringLiteral("999");
        QTest::newRow("words stay")
            << QStringLiteral("бес мың") << QStringLiteral("бес мың") << QStringLiteral("бес мың");
        QTest::newRow("pasted lines")
            << QStringLiteral("a\r\nb\tc\u2029d") << QStringLiteral("a\r\nb\tc\u2029d")
            << QStringLiteral("a  b c d");
        const QString broken =
            QStringLiteral("x\uFFFD") + QChar(0xD800) + QStringLiteral("y\uFDD0\U0001F600");
        QTest::newRow("what no paper holds") << broken << broken << QStringLiteral("xy\U0001F600");
    }
    void typedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, grouped);
        QFETCH(QString, clean);
        QCOMPARE(groupDigits(typed), grouped);
        QCOMPARE(cleanTyped(typed), clean);
    }

    // The filled export is the document's bytes with the filled blanks' text replaced and the
    // notes left out, nothing else changed; our reader reads the typed text back in place.
    void filledExport()
    {
        // Document 2 has a note to the reader? Find one that has, and fill in its blanks.
        int number = 0;
        for (int n = 1; n <= catalogue::DocumentCount && number == 0; ++n) {
            if (documents::documentBytes(n).contains("{\\*\\readernote}"))
                number = n;
        }
        QVERIFY(number > 0);
        const QByteArray original = documents::documentBytes(number);
        QCOMPARE(filledRtf(original, {}).count("{\\*\\readernote}"), 0);
        const QByteArray unfilled = filledRtf(original, {});
        QVERIFY(unfilled.size() < original.size());

        Fills fills;
        fills.insert(QStringLiteral("blank1"), QStringLiteral("Астана қаласы Есіл аудандық"));
        fills.insert(QStringLiteral("blank3"), Hostile);
        fills.insert(QStringLiteral("blank4"), QString()); // emptied: not filled
        const QByteArray filled = filledRtf(original, fills);

        // Putting the underscores back gives the unfilled export byte for byte.
        QByteArray restored = filled;
        QRegularExpression region(QStringLiteral(
            "(\\{\\\\\\*\\\\bkmkstart (blank\\d+)\\})(.*?)(\\{\\\\\\*\\\\bkmkend \\2\\})"));
        QByteArray expected = unfilled;
        const auto contents = [&region](const QByteArray& rtf) {
            QHash<QString, QString> byName;
            for (auto it = region.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
                const auto m = it.next();
                byName.insert(m.captured(2), m.captured(3));
            }
            return byName;
        };
        const auto before = contents(unfilled);
        const auto after = contents(filled);
        QCOMPARE(after.size(), before.size());
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            if (it.key() == u"blank1" || it.key() == u"blank3")
                QVERIFY(after.value(it.key()) != it.value());
            else
                QCOMPARE(after.value(it.key()), it.value());
        }
        QString restoredText = QString::fromLatin1(filled);
        restoredText.replace(region, QStringLiteral("\\1\\4"));
        QString expectedText = QString::fromLatin1(unfilled);
        expectedText.replace(region, QStringLiteral("\\1\\4"));
        QCOMPARE(restoredText, expectedText);

        QTextDocument document;
        rtf::read(filled, document);
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QStringLiteral("Астана қаласы Есіл аудандық")));
        QVERIFY(text.contains(cleanTyped(Hostile)));
    }

    // LibreOffice reads the filled export of document 1, hostile input and all.
    void libreOfficeReadsTheFilledPaper()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Fills fills;
        fills.insert(QStringLiteral("blank2"), QStringLiteral("Сейітов Қайрат Әбілұлы"));
        fills.insert(QStringLiteral("blank3"), QStringLiteral("900101300017"));
        fills.insert(QStringLiteral("blank10"), Hostile);
        const QString path = dir.filePath(QStringLiteral("filled.rtf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(filledRtf(documents::documentBytes(1), fills));
        file.close();
        QCOMPARE(QProcess::execute(QStringLiteral("soffice"),
                                   {QStringLiteral("-env:UserInstallation=file://") + dir.path() +
                                        QStringLiteral("/profile"),
                                    QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                    QStringLiteral("txt:Text (encoded):UTF8"),
                                    QStringLiteral("--outdir"), dir.path(), path}),
                 0);
        QFile text(dir.filePath(QStringLiteral("filled.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString read = QString::fromUtf8(text.readAll());
        QVERIFY(read.contains(QStringLiteral("Сейітов Қайрат Әбілұлы")));
        QVERIFY(read.contains(QStringLiteral("ЖСН: 900101300017")));
        QVERIFY2(read.contains(cleanTyped(Hostile)), qPrintable(read.left(2000)));
    }

    // The view shows what is typed in place of the underscores, and the underscores again when
    // the field is emptied; blanks further on keep their place.
    void viewShowsTheFills()
    {
        QTextDocument document;
        rtf::read(documents::documentBytes(1), document);
        const QString plain = document.toPlainText();
        const std::vector<Blank> blanks = findBlanks(document);
        ViewFill view;
        view.attach(&document, blanks);
        QVERIFY(view.set(1, QStringLiteral("Сейітов Қайрат")));
        QVERIFY(view.set(2, QStringLiteral("900101300014")));
        QVERIFY(document.toPlainText().contains(QStringLiteral("Сейітов Қайрат\n")));
        QVERIFY(document.toPlainText().contains(QStringLiteral("ЖСН: 900101300014 (12")));
        const Span third = view.span(3);
        QTextCursor cursor(&document);
        cursor.setPosition(third.start);
        cursor.setPosition(third.start + third.length, QTextCursor::KeepAnchor);
        QCOMPARE(cursor.selectedText(), blanks[3].original);
        cursor.setPosition(view.span(1).start + 1);
        QVERIFY(cursor.charFormat().fontUnderline());
        QCOMPARE(view.blankAt(view.span(2).start + 3), 2);
        QVERIFY(view.set(1, QString()));
        QVERIFY(view.set(2, QString()));
        QCOMPARE(document.toPlainText(), plain);
        QVERIFY(!view.set(int(blanks.size()), QStringLiteral("x")));
    }

    // What is typed is kept per document; leaving asks only about fills not exported since
    // they last changed.
    void formKeepsFillsPerDocument()
    {
        Form form;
        QVERIFY(!form.hasUnexported());
        form.set(1, QStringLiteral("blank1"), QStringLiteral("a"));
        form.set(2, QStringLiteral("blank1"), QStringLiteral("b"));
        QCOMPARE(form.filledCount(1), 1);
        QCOMPARE(form.fills(2).value(QStringLiteral("blank1")), QStringLiteral("b"));
        QVERIFY(form.hasUnexported());
        form.markExported(1);
        QVERIFY(form.hasUnexported());
        form.markExported(2);
        QVERIFY(!form.hasUnexported());
        form.set(2, QStringLiteral("blank1"), QStringLiteral("b")); // no change
        QVERIFY(!form.hasUnexported());
        form.set(2, QStringLiteral("blank1"), QString());
        QVERIFY(!form.hasUnexported()); // nothing left filled
    }
};

QTEST_GUILESS_MAIN(TestFillIn)
#include "tst_fillin.moc"
