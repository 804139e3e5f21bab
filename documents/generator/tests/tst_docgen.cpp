/*
 * Exercises the docgen converter end to end, and the RTF text encoder and plain text reader on
 * their own. A source in the line markup is written to a temporary folder, docgen::run turns it
 * into an RTF file, and the bytes of that file are compared with literal RTF; the encoding tests
 * call rtf::appendRtfText directly. Data rows come from the slot with the _data suffix, which Qt
 * Test runs before the slot of the same name. The failure tests check the status and message, and
 * for a bad source also that an earlier output survives. The folder is shared and file names are
 * reused, so a test writes its inputs before it converts them.
 */
#include "documents/generator/generator.h"
#include "rtf/textencoding.h"

#include "rtf/plaintext.h"

#include "catalogue/catalogue.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

// Where the page setup and default character format end and the paragraphs begin.
const QByteArray BodyStart = QByteArrayLiteral("\\f0\\fs28\\lang1087\n");

} // namespace

// Qt Test runs the private slots as tests, so the helpers are declared outside that section.
class TestDocgen : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with its contents when that object goes, so
    // files written by one test are still there for the next.
    QTemporaryDir m_dir;

    // Replaces a file of the same name, since WriteOnly truncates. The file is closed when the
    // function returns, so its bytes are on disk before docgen opens the path. A failed write
    // aborts the whole run: QVERIFY cannot be used here because it returns without a value.
    QString writeSource(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test source %s", qPrintable(path));
        return path;
    }

    // A file that cannot be opened and an empty file both give an empty array, so a caller that
    // must tell them apart needs a check of its own.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs docgen over `source` as document 1 and gives the whole RTF it wrote.
    QByteArray convert(const QByteArray& source)
    {
        const QString in = writeSource(QStringLiteral("in.txt"), source);
        const QString out = m_dir.filePath(QStringLiteral("out.rtf"));
        // A failed run leaves an existing output as it was. Without this removal the result of the
        // previous conversion would be read back as if it were the new one.
        QFile::remove(out);
        QString message;
        // A failure is only logged here; the test then fails in its own comparison, because the
        // removed output reads as empty.
        const int status = docgen::run({QStringLiteral("1"), in, out}, &message);
        if (status != 0)
            qWarning("%s", qPrintable(message));
        return readAll(out);
    }

    // The paragraphs of the RTF, between the header and the closing brace.
    QByteArray body(const QByteArray& source)
    {
        const QByteArray rtf = convert(source);
        const qsizetype start = rtf.indexOf(BodyStart);
        // The marker text keeps a failed conversion apart from a valid document without
        // paragraphs. An empty result would pass the "empty source" and "comment" rows, which
        // expect exactly that.
        if (start < 0 || !rtf.endsWith("}"))
            return QByteArrayLiteral("<not a complete document>");
        // The final 1 leaves out the closing brace, so an empty source gives an empty body.
        return rtf.mid(start + BodyStart.size(), rtf.size() - start - BodyStart.size() - 1);
    }

private slots:
    // When this check fails, Qt Test skips the remaining tests, so they can rely on a usable
    // folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void header()
    {
        const QByteArray rtf = convert("Text\n");
        QByteArray title;
        QString reason;
        // The caption goes through the same encoder as the generator's output, so the expected
        // title follows the catalogue and no caption text is fixed here.
        QVERIFY(rtf::appendRtfText(title, catalogue::documentCaption(1), &reason));
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"));
        QVERIFY(rtf.contains("{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"));
        QVERIFY(rtf.contains("{\\info{\\title " + title + "}}\n"));
        // Sizes are in twips, 1440 to the inch: 11906 by 16838 is A4, and the margins are about 30
        // mm left, 15 mm right and 20 mm at top and bottom.
        QVERIFY(rtf.contains(
            "\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134\n" + BodyStart));
        // The closing brace is the last byte, with no newline after it; body() depends on this.
        QVERIFY(rtf.endsWith("\\pard\\qj\\fi709 Text\\par\n}"));
    }

    // Each row pairs a source with the exact paragraphs expected for it, without header or closing
    // brace. Sources with and without a final newline are mixed, as both must end the last line.
    void elements_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("empty source") << QByteArray() << QByteArray();
        // A comment line is dropped before its inline markup is looked at: the open brace and the
        // lone ** here would be errors in ordinary text.
        QTest::newRow("comment") << QByteArray("# a note for writers {**\n") << QByteArray();
        // One newline makes one empty paragraph, not two: it ends a line and does not begin
        // another.
        QTest::newRow("empty line") << QByteArray("\n") << QByteArray("\\pard\\par\n");
        QTest::newRow("blank-only line is empty")
            << QByteArray(" \t \n") << QByteArray("\\pard\\par\n");
        QTest::newRow("body") << QByteArray("Text") << QByteArray("\\pard\\qj\\fi709 Text\\par\n");
        QTest::newRow("addressee") << QByteArray(">> To the court")
                                   << QByteArray("\\pard\\ql\\li4820 To the court\\par\n");
        QTest::newRow("bare addressee mark")
            << QByteArray(">>") << QByteArray("\\pard\\ql\\li4820 \\par\n");
        // \fs20 is 10 points, as RTF counts in half-points, against the 14 points of the default
        // \fs28. The group confines the smaller size to the hint.
        QTest::newRow("addressee hint")
            << QByteArray(">^ (name)") << QByteArray("\\pard\\qc\\li4820{\\fs20 (name)}\\par\n");
        QTest::newRow("title") << QByteArray("= CLAIM")
                               << QByteArray("\\pard\\qc {\\b CLAIM}\\par\n");
        QTest::newRow("subtitle") << QByteArray("== on a debt")
                                  << QByteArray("\\pard\\qc {\\b on a debt}\\par\n");
        // \* marks a destination that a reader may skip when it does not know the word, so the
        // note's text stays outside that group and is shown either way.
        QTest::newRow("note") << QByteArray("! Law changed")
                              << QByteArray("\\pard{\\*\\readernote}\\qj {\\i Law changed}\\par\n");
        QTest::newRow("plain line")
            << QByteArray(": Date:") << QByteArray("\\pard\\ql Date:\\par\n");
        // The negative first-line indent cancels the left indent for the number, and the tab stop
        // at 567 brings the text back to that indent, so wrapped lines align with it.
        QTest::newRow("numbered with dot")
            << QByteArray("1. One")
            << QByteArray("\\pard\\qj\\fi-567\\li567\\tx567 1.\\tab One\\par\n");
        QTest::newRow("numbered with parenthesis")
            << QByteArray("12) Two")
            << QByteArray("\\pard\\qj\\fi-567\\li567\\tx567 12)\\tab Two\\par\n");
        QTest::newRow("numbered in levels")
            << QByteArray("2.1. Sub")
            << QByteArray("\\pard\\qj\\fi-567\\li567\\tx567 2.1.\\tab Sub\\par\n");
        // The digits here end in "2023" with no dot or parenthesis before the blank, unlike "2.1.
        // Sub", so the line stays an ordinary paragraph.
        QTest::newRow("date is not an item")
            << QByteArray("12.05.2023 happened")
            << QByteArray("\\pard\\qj\\fi709 12.05.2023 happened\\par\n");
        // Byte 0x95 is the bullet character in code page 1251.
        QTest::newRow("bullet") << QByteArray("- Copy")
                                << QByteArray(
                                       "\\pard\\qj\\fi-567\\li567\\tx567 \\'95\\tab Copy\\par\n");
        // The layout of a ^ hint depends on the line above it: under body text it is centred with
        // no left indent.
        QTest::newRow("hint under body") << QByteArray("Text\n^ (sign)")
                                         << QByteArray("\\pard\\qj\\fi709 Text\\par\n"
                                                       "\\pard\\qc{\\fs20 (sign)}\\par\n");
        // The comment in between does not break the link: the hint still takes the 4820 indent of
        // the addressee line.
        QTest::newRow("hint under addressee line")
            << QByteArray(">> Name\n# between\n^ (name)")
            << QByteArray("\\pard\\ql\\li4820 Name\\par\n\\pard\\qc\\li4820{\\fs20 (name)}\\par\n");
        // Under an item the hint keeps the left indent of 567 but not the hanging first line.
        QTest::newRow("hint under item")
            << QByteArray("- A\n^ (b)")
            << QByteArray("\\pard\\qj\\fi-567\\li567\\tx567 \\'95\\tab A\\par\n"
                          "\\pard\\qc\\li567{\\fs20 (b)}\\par\n");
        // The leading backslash is removed and the mark after it becomes plain text, so the line
        // falls back to a body paragraph.
        QTest::newRow("escaped mark") << QByteArray("\\= not a title")
                                      << QByteArray("\\pard\\qj\\fi709 = not a title\\par\n");
        QTest::newRow("escaped item") << QByteArray("\\1. not an item")
                                      << QByteArray("\\pard\\qj\\fi709 1. not an item\\par\n");
        // Blanks are trimmed at both ends of the line and also between the mark and its text.
        QTest::newRow("blanks around a line")
            << QByteArray("  >>  Name \t") << QByteArray("\\pard\\ql\\li4820 Name\\par\n");
        QTest::newRow("bold") << QByteArray("a **b** c")
                              << QByteArray("\\pard\\qj\\fi709 a {\\b b} c\\par\n");
        // The braces are markup and vanish, while the parentheses are part of the hint's text and
        // stay.
        QTest::newRow("inline hint")
            << QByteArray("____ {(ID)}")
            << QByteArray("\\pard\\qj\\fi709 {\\*\\bkmkstart blank1}____{\\*\\bkmkend blank1} "
                          "{\\fs20 (ID)}\\par\n");
        // Every blank of the paper is a bookmark, numbered through the document; underscores
        // in hints and notes are examples, not blanks.
        QTest::newRow("blanks")
            << QByteArray("a __ **__** {x __}\n^ (x __)\n! n __\n| __ |\n1. __\n")
            << QByteArray(
                   "\\pard\\qj\\fi709 a {\\*\\bkmkstart blank1}__{\\*\\bkmkend blank1} "
                   "{\\b {\\*\\bkmkstart blank2}__{\\*\\bkmkend blank2}} {\\fs20 x __}\\par\n"
                   "\\pard\\qc{\\fs20 (x __)}\\par\n"
                   "\\pard{\\*\\readernote}\\qj {\\i n __}\\par\n"
                   "\\trowd\\trgaph108\\trleft0\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs"
                   "\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx9355\n"
                   "\\pard\\intbl\\ql {\\*\\bkmkstart blank3}__{\\*\\bkmkend blank3}\\cell\n"
                   "\\row\n"
                   "\\pard\\qj\\fi-567\\li567\\tx567 1.\\tab "
                   "{\\*\\bkmkstart blank4}__{\\*\\bkmkend blank4}\\par\n");
        // A date's frame is one blank, and so is a year with its "20".
        QTest::newRow("date blanks")
            << QByteArray("«___» ___ 20__ ж., «__» __, ___ 20__ ж.")
            << QByteArray("\\pard\\qj\\fi709 {\\*\\bkmkstart blank1}\\'ab___\\'bb ___ 20__"
                          "{\\*\\bkmkend blank1} \\'e6., {\\*\\bkmkstart blank2}\\'ab__\\'bb __"
                          "{\\*\\bkmkend blank2}, {\\*\\bkmkstart blank3}___{\\*\\bkmkend blank3} "
                          "{\\*\\bkmkstart blank4}20__{\\*\\bkmkend blank4} \\'e6.\\par\n");
        QTest::newRow("date with its year first")
            << QByteArray("20__ жылғы «___» ___ бастап")
            << QByteArray("\\pard\\qj\\fi709 {\\*\\bkmkstart blank1}20__ \\'e6\\'fb\\'eb\\u1171?"
                          "\\'fb \\'ab___\\'bb ___{\\*\\bkmkend blank1} "
                          "\\'e1\\'e0\\'f1\\'f2\\'e0\\'ef\\par\n");
        // RTF groups restore the formatting on closing, so " c" is bold at the normal size again
        // after the hint ends.
        QTest::newRow("hint inside bold")
            << QByteArray("**a {b} c**")
            << QByteArray("\\pard\\qj\\fi709 {\\b a {\\fs20 b} c}\\par\n");
        QTest::newRow("bold inside hint")
            << QByteArray("{a **b**}") << QByteArray("\\pard\\qj\\fi709 {\\fs20 a {\\b b}}\\par\n");
        // Escaping happens twice: \{ in the source means a literal brace, which RTF needs escaped
        // again, while \* and \| come out bare. A backslash before an ordinary letter, as in a\b,
        // is kept as text and doubled for RTF.
        QTest::newRow("inline escapes")
            << QByteArray("- \\{x\\} \\*\\* \\| a\\b")
            << QByteArray("\\pard\\qj\\fi-567\\li567\\tx567 \\'95\\tab \\{x\\} ** | a\\\\b\\par\n");
        QTest::newRow("tab") << QByteArray("a\tb")
                             << QByteArray("\\pard\\qj\\fi709 a\\tab b\\par\n");
        // The literal is split after the BOM because a hex escape takes as many hex digits as
        // follow, and "a" is one.
        QTest::newRow("CRLF and BOM")
            << QByteArray("\xEF\xBB\xBF"
                          "a\r\nb\r\n")
            << QByteArray("\\pard\\qj\\fi709 a\\par\n\\pard\\qj\\fi709 b\\par\n");
    }

    // The whole body is compared, so a surplus paragraph or a stray space fails the row too.
    void elements()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        QCOMPARE(body(source), expected);
    }

    void table()
    {
        // The first row has two cells and the second only one, as its \| is a literal bar. Cell
        // edges are 9355 / 2 = 4677, rounded down, and 9355: the last edge is the full width, not
        // twice 4677, which would be 9354. The single cell of the second row spans the whole
        // width.
        const QByteArray rtf = body("| A | **B** |\n| \\| C |\nafter\n");
        const QByteArray borders = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                   "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        // The text width is 11906 - 1701 - 850 = 9355 twips, shared equally by a row's cells.
        const QByteArray expected = "\\trowd\\trgaph108\\trleft0" + borders + "\\cellx4677" +
                                    borders +
                                    "\\cellx9355\n"
                                    "\\pard\\intbl\\ql A\\cell\n"
                                    "\\pard\\intbl\\ql {\\b B}\\cell\n"
                                    "\\row\n"
                                    "\\trowd\\trgaph108\\trleft0" +
                                    borders +
                                    "\\cellx9355\n"
                                    "\\pard\\intbl\\ql | C\\cell\n"
                                    "\\row\n"
                                    "\\pard\\qj\\fi709 after\\par\n";
        QCOMPARE(rtf, expected);
    }

    // These rows bypass the generator, so the expected bytes are those of the encoder alone.
    void encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");

        // Braces and the backslash have a meaning in RTF, so each gets a backslash in front.
        QTest::newRow("ASCII with RTF escapes")
            << QStringLiteral("a{b}\\c") << QByteArray("a\\{b\\}\\\\c");
        QTest::newRow("Russian letters")
            << QString::fromUtf8("Жж Ёё") << QByteArray("\\'c6\\'e6 \\'a8\\'b8");
        QTest::newRow("Kazakh I is in 1251") << QString::fromUtf8("Іі") << QByteArray("\\'b2\\'b3");
        QTest::newRow("punctuation of 1251")
            << QString::fromUtf8("«№ – —»") << QByteArray("\\'ab\\'b9 \\'96 \\'97\\'bb");
        // The numbers are decimal code points: the first letter is U+04D8, which is 1240.
        QTest::newRow("Kazakh letters outside 1251")
            << QString::fromUtf8("ӘәҒғҚқҢңӨөҰұҮүҺһ")
            << QByteArray("\\u1240?\\u1241?\\u1170?\\u1171?\\u1178?\\u1179?\\u1186?\\u1187?"
                          "\\u1256?\\u1257?\\u1200?\\u1201?\\u1198?\\u1199?\\u1210?\\u1211?");
        QTest::newRow("above U+7FFF is negative")
            << QString::fromUtf8("\uFF02") << QByteArray("\\u-254?");
        // U+1F600 is the pair D83D DE00 in UTF-16, and each half is written as a signed number:
        // 55357 - 65536 = -10179 and 56832 - 65536 = -8704.
        QTest::newRow("beyond the BMP as a surrogate pair")
            << QString::fromUtf8("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
        // The space ends the control word and is not part of the text; without it the digit would
        // be read as a parameter of \tab.
        QTest::newRow("tab") << QStringLiteral("\t1") << QByteArray("\\tab 1");
    }

    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QByteArray out;
        QString reason;
        QVERIFY2(rtf::appendRtfText(out, text, &reason), qPrintable(reason));
        QCOMPARE(out, expected);
    }

    // Every upper byte of code page 1251 both ways: the character the platform's converter
    // gives for it is written as that byte, and the reader reads the byte back as that character.
    void codePage1251BothWays()
    {
#ifdef Q_OS_WIN
        // Qt for Windows has no ICU: the system's own converter.
        const auto decode = [](char raw) -> QString {
            wchar_t unit = 0;
            // The call returns the number of characters written, so a result other than 1 becomes
            // an empty string.
            return MultiByteToWideChar(1251, 0, &raw, 1, &unit, 1) == 1
                       ? QString(QChar(static_cast<char16_t>(unit)))
                       : QString();
        };
#else
        // Stateless keeps no converter state between calls, so each byte is decoded independently
        // of the one before.
        QStringDecoder platform("windows-1251", QStringDecoder::Flag::Stateless);
        QVERIFY(platform.isValid());
        const auto decode = [&platform](char raw) -> QString {
            return platform.decode(QByteArrayView(&raw, 1));
        };
#endif
        // The counter is an int because a char could not pass 0xFF to end the loop.
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char raw = static_cast<char>(byte);
            const QString character = decode(raw);
            // Values from 0x80 up give exactly two lowercase hex digits, for example \'c6 for
            // 0xC6, which is the form the encoder writes.
            const QByteArray escape = QByteArray("\\'") + QByteArray::number(byte, 16);
            QByteArray out;
            QString reason;
            if (byte == 0x98) {
                // Unassigned: converters differ (U+FFFD or the C1 control U+0098); neither can
                // be printed, and the reader shows the byte as U+FFFD.
                QVERIFY(!rtf::appendRtfText(out, character, &reason));
                QCOMPARE(rtf::toPlainText("{\\rtf1\\ansi\\ansicpg1251 " + escape + "}"),
                         QStringLiteral("\uFFFD\n"));
                continue;
            }
            QVERIFY2(rtf::appendRtfText(out, character, &reason), qPrintable(reason));
            QCOMPARE(out, escape);
            // The space after 1251 ends that control word. The newline is expected because the
            // reader ends the single paragraph with one, although the RTF has no \par.
            QCOMPARE(rtf::toPlainText("{\\rtf1\\ansi\\ansicpg1251 " + out + "}"),
                     character + u'\n');
        }
    }

    // The second column is a fragment that must occur in the reported reason, not the full
    // message.
    void unprintable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");

        QTest::newRow("C0 control") << QStringLiteral("a\x01") << QStringLiteral("U+0001");
        QTest::newRow("DEL") << QStringLiteral("\x7F") << QStringLiteral("U+007F");
        QTest::newRow("C1 control") << QString(QChar(0x85)) << QStringLiteral("U+0085");
        QTest::newRow("replacement character")
            << QString(QChar(0xFFFD)) << QStringLiteral("U+FFFD");
        QTest::newRow("noncharacter") << QString(QChar(0xFFFF)) << QStringLiteral("U+FFFF");
        // A high surrogate needs a low one right after it; here an ordinary letter follows.
        QTest::newRow("lone high surrogate")
            << (QString(QChar(0xD83D)) + QLatin1Char('a')) << QStringLiteral("unpaired surrogate");
        QTest::newRow("lone low surrogate")
            << QString(QChar(0xDE00)) << QStringLiteral("unpaired surrogate");
    }

    void unprintable()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QByteArray out;
        QString actual;
        QVERIFY(!rtf::appendRtfText(out, text, &actual));
        QVERIFY2(actual.contains(reason), qPrintable(actual));
    }

    // The same source gives the same bytes whatever the path it is read from and the locale.
    void deterministic()
    {
        const QByteArray source = ">> Сотқа\n= ТАЛАП\n1. **Бір** {(екі)}\n| 1 | 2 |\n";
        const QByteArray first = convert(source);
        // The default locale affects only QLocale objects created afterwards, so it is changed
        // between the two conversions. The second one also reads and writes under different names.
        QLocale::setDefault(QLocale(QLocale::Kazakh, QLocale::Kazakhstan));
        const QString other = writeSource(QStringLiteral("other name.txt"), source);
        const QString out = m_dir.filePath(QStringLiteral("other.rtf"));
        QString message;
        QCOMPARE(docgen::run({QStringLiteral("1"), other, out}, &message), 0);
        QLocale::setDefault(QLocale::c());
        // readAll() returns an empty array when it cannot open a file, so two unreadable outputs
        // would otherwise count as equal.
        QVERIFY(!first.isEmpty());
        QCOMPARE(readAll(out), first);
    }

    void badSource_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");

        QTest::newRow("unknown mark")
            << QByteArray("ok\n>x\n") << 2 << QStringLiteral("unknown mark \">x\"");
        QTest::newRow("mark without blank")
            << QByteArray("=TITLE") << 1 << QStringLiteral("unknown mark");
        QTest::newRow("dash without blank")
            << QByteArray("\n\n-x") << 3 << QStringLiteral("unknown mark");
        QTest::newRow("unpaired bold")
            << QByteArray("# c\na **b") << 2 << QStringLiteral("unpaired ** at column 3");
        // Columns also start at 1: in "a {b" the letter is column 1, the blank 2 and the brace 3.
        QTest::newRow("unclosed hint")
            << QByteArray("a {b") << 1 << QStringLiteral("{ at column 3 has no }");
        QTest::newRow("stray closing brace")
            << QByteArray("a} b") << 1 << QStringLiteral("} at column 2");
        QTest::newRow("hint in hint")
            << QByteArray("{a {b}}") << 1 << QStringLiteral("inside another hint");
        // Bold and hints may nest but not overlap, since each becomes an RTF group and groups
        // cannot cross.
        QTest::newRow("bold ends inside hint")
            << QByteArray("**a {b** c}") << 1 << QStringLiteral("ends bold text");
        QTest::newRow("hint ends inside bold")
            << QByteArray("{a **b} c**") << 1 << QStringLiteral("ends the hint");
        // Each cell is parsed on its own, so ** in one cell cannot be closed by ** in the next.
        QTest::newRow("unpaired bold in a table cell")
            << QByteArray("| **a | b** |") << 1 << QStringLiteral("unpaired **");
        QTest::newRow("table row without cells")
            << QByteArray("|") << 1 << QStringLiteral("no cells");
        QTest::newRow("control character")
            << QByteArray("a\n\x07") << 2 << QStringLiteral("U+0007");
        // These bytes are valid UTF-8 for U+FFFD, so the character itself is refused, not the
        // encoding.
        QTest::newRow("replacement character")
            << QByteArray("\xEF\xBF\xBD") << 1 << QStringLiteral("U+FFFD");
        // 0xD2 begins a two-byte sequence, but a blank follows where a continuation byte must be.
        // The error is still tied to its own line, the third.
        QTest::newRow("invalid UTF-8")
            << QByteArray("a\n\n\xD2 b") << 3 << QStringLiteral("not valid UTF-8");
        // The bytes would decode to U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") << 1 << QStringLiteral("not valid UTF-8");
    }

    // A bad source stops with "<file>:<line>: <reason>" and leaves an earlier output untouched.
    void badSource()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const QString in = writeSource(QStringLiteral("bad.txt"), source);
        const QString out = m_dir.filePath(QStringLiteral("kept.rtf"));
        // The output exists before the run, so the last comparison shows that the failure neither
        // emptied nor replaced it.
        writeSource(QStringLiteral("kept.rtf"), "previous build");
        QString message;
        QCOMPARE(docgen::run({QStringLiteral("1"), in, out}, &message), 1);
        const QString prefix = QStringLiteral("%1:%2: ").arg(in).arg(line);
        QVERIFY2(message.startsWith(prefix) && message.contains(reason), qPrintable(message));
        QCOMPARE(readAll(out), QByteArray("previous build"));
    }

    // "@" in a row stands for the temporary folder.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        const QString good = QStringLiteral("@/good.txt");
        const QString out = QStringLiteral("@/out.rtf");
        // Status 2 is for a wrong argument list; the other rows fail with status 1.
        QTest::newRow("too few") << QStringList{QStringLiteral("1"), good} << 2
                                 << QStringLiteral("usage: docgen");
        QTest::newRow("number zero")
            << QStringList{QStringLiteral("0"), good, out} << 1
            << QStringLiteral("docgen: document number \"0\" is outside 1..150");
        QTest::newRow("number 151") << QStringList{QStringLiteral("151"), good, out} << 1
                                    << QStringLiteral("docgen: document number \"151\" is outside");
        // The whole argument must be a number; leading digits are not enough.
        QTest::newRow("not a number")
            << QStringList{QStringLiteral("1a"), good, out} << 1
            << QStringLiteral("docgen: document number \"1a\" is outside");
        QTest::newRow("missing source")
            << QStringList{QStringLiteral("1"), QStringLiteral("@/missing.txt"), out} << 1
            << QStringLiteral("@/missing.txt: cannot read source: ");
        QTest::newRow("source is a folder")
            << QStringList{QStringLiteral("1"), QStringLiteral("@"), out} << 1
            << QStringLiteral("@: cannot read source: ");
        // Folders absent from the output path are not created; the run fails instead.
        QTest::newRow("unwritable output")
            << QStringList{QStringLiteral("1"), good, QStringLiteral("@/no/such/out.rtf")} << 1
            << QStringLiteral("@/no/such/out.rtf: cannot write: ");
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        writeSource(QStringLiteral("good.txt"), "Text\n");
        // The arguments and the expected message get the same replacement, so the paths in them
        // match.
        arguments.replaceInStrings(QStringLiteral("@"), m_dir.path());
        message.replace(QStringLiteral("@"), m_dir.path());
        QString actual;
        QCOMPARE(docgen::run(arguments, &actual), status);
        // Only the beginning is compared, because the operating system's own error text can follow
        // it.
        QVERIFY2(actual.startsWith(message), qPrintable(actual));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDocgen)
#include "tst_docgen.moc"
