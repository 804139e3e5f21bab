#include "rtf/reader.h"
#include "rtf/tokenizer.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <vector>

namespace {

using Kinds = std::vector<rtf::Problem>;

// The header every sample document starts with: a Cyrillic font as \f0, a Latin one as \f1.
QByteArray wrap(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1"
           "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
           body + "}";
}

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// Each block's text followed by '\n', in document order (table cells included), with line
// separators as '\n': what toPlainText() must give for the same input.
QString blockText(const QTextDocument& doc)
{
    QString out;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        out += b.text().replace(QChar::LineSeparator, u'\n') + u'\n';
    return out;
}

QTextCharFormat formatOf(const QTextDocument& doc, const QString& text)
{
    QTextCursor found = doc.find(text);
    if (found.isNull())
        return {};
    // A cursor's format is the one of the character before it.
    QTextCursor c(found);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

struct Recorder : rtf::TokenListener {
    QStringList tokens;
    void token(const rtf::Token& t) override
    {
        switch (t.type) {
        case rtf::Token::GroupStart:
            tokens << QStringLiteral("{");
            break;
        case rtf::Token::GroupEnd:
            tokens << QStringLiteral("}");
            break;
        case rtf::Token::ControlWord:
            tokens << QStringLiteral("\\") + QString::fromLatin1(t.text) +
                          (t.hasParameter ? QString::number(t.parameter) : QString());
            break;
        case rtf::Token::ControlSymbol:
            tokens << QStringLiteral("sym:") + QChar(char16_t(t.symbol));
            break;
        case rtf::Token::HexByte:
            tokens << QStringLiteral("hex:") + QString::number(t.symbol, 16);
            break;
        case rtf::Token::Text:
            tokens << QStringLiteral("text:") + QString::fromLatin1(t.text);
            break;
        case rtf::Token::Binary:
            tokens << QStringLiteral("bin:") + QString::number(t.text.size());
            break;
        case rtf::Token::End:
            break;
        }
    }
};

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void text_data();
    void text();
    void paragraphFormat_data();
    void paragraphFormat();
    void characterFormat_data();
    void characterFormat();
    void tabStops();
    void pageBreakAndPageSetup();
    void readerNotes();
    void bookmarks();
    void tables();
    void tableRowDefinedAfterContent();
    void malformed_data();
    void malformed();
    void limits_data();
    void limits();
    void corpus();
    void wordProcessorFiles_data();
    void wordProcessorFiles();
    void readReplacesContent();
};

void TestRtfReader::tokens_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("word, parameter, delimiter")
        << QByteArray("{\\fs28 ab\\b0\\li-360x}")
        << QStringList{QStringLiteral("{"),        QStringLiteral("\\fs28"),
                       QStringLiteral("text:ab"),  QStringLiteral("\\b0"),
                       QStringLiteral("\\li-360"), QStringLiteral("text:x"),
                       QStringLiteral("}")};
    QTest::newRow("symbols and hex")
        << QByteArray("\\~\\'e0\\'C1\\*\\{")
        << QStringList{QStringLiteral("sym:~"), QStringLiteral("hex:e0"), QStringLiteral("hex:c1"),
                       QStringLiteral("sym:*"), QStringLiteral("sym:{")};
    QTest::newRow("CR and LF dropped")
        << QByteArray("a\r\nb") << QStringList{QStringLiteral("text:a"), QStringLiteral("text:b")};
    QTest::newRow("bin payload holds braces")
        << QByteArray("\\bin3 {}\\x}")
        << QStringList{QStringLiteral("bin:3"), QStringLiteral("text:x"), QStringLiteral("}")};
    QTest::newRow("minus without digits stays text")
        << QByteArray("\\b-x") << QStringList{QStringLiteral("\\b"), QStringLiteral("text:-x")};
    QTest::newRow("huge parameter saturates")
        << QByteArray("\\fs99999999999999999999 ")
        << QStringList{QStringLiteral("\\fs") + QString::number(INT_MAX)};
}

void TestRtfReader::tokens()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    Recorder r;
    rtf::tokenize(input, r);
    QCOMPARE(r.tokens, expected);
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    // text and code pages
    QTest::newRow("ascii paragraphs")
        << QByteArray("One\\par Two\\par") << QStringLiteral("One\nTwo\n");
    QTest::newRow("1251 hex bytes")
        << QByteArray("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par") << utf8("Привет\n");
    QTest::newRow("raw 1251 bytes in text") << QByteArray("\xcf\xf0\\par") << utf8("Пр\n");
    QTest::newRow("1252 through a Latin font")
        << QByteArray("{\\f1 caf\\'e9}\\par") << utf8("café\n");
    QTest::newRow("document code page for a font without charset")
        << QByteArray("{\\fonttbl{\\f7 Plain;}}\\ansicpg1252\\f7 \\'e9\\par") << utf8("é\n");
    QTest::newRow("font entries without semicolons")
        << QByteArray("{\\fonttbl{\\f3\\fcharset238 A}{\\f4 B}}\\f3 \\'b3\\par") << utf8("ł\n");
    QTest::newRow("Central European font")
        << QByteArray("{\\fonttbl{\\f5\\fcharset238 X;}}\\f5 \\'b3\\'f3d\\'9f\\par")
        << utf8("łódź\n");
    QTest::newRow("hex run split by formatting")
        << QByteArray("\\'e0{\\b \\'e1}\\'e2\\par") << utf8("абв\n");
    QTest::newRow("hex run across line breaks")
        << QByteArray("\\'cf\r\n\\'f0\n\\'e8\\par") << utf8("При\n");
    QTest::newRow("uc2 skip reaches into a hex run")
        << QByteArray("\\uc2\\u1241\\'e0\\'e1\\'e2\\par") << utf8("әв\n");

    // Unicode escapes
    QTest::newRow("Kazakh letters") << QByteArray("\\u1241?\\u1171?\\u1179?\\u1187?\\u1257?\\u1201?"
                                                  "\\u1199?\\u1211?\\u1110?\\par")
                                    << utf8("әғқңөұүһі\n");
    QTest::newRow("fallback as hex byte") << QByteArray("\\u1241\\'3fa\\par") << utf8("әa\n");
    QTest::newRow("negative value") << QByteArray("\\u-3913?\\par") << utf8("\xef\x82\xb7\n");
    QTest::newRow("uc2 skips two") << QByteArray("\\uc2\\u1241??x\\par") << utf8("әx\n");
    QTest::newRow("uc0 skips none") << QByteArray("\\uc0\\u1241 x\\par") << utf8("әx\n");
    QTest::newRow("uc restored by group") << QByteArray("{\\uc2 a}\\u1241?b\\par") << utf8("aәb\n");
    QTest::newRow("control word as the fallback")
        << QByteArray("\\u8212\\emdash x\\par") << utf8("\xe2\x80\x94x\n");
    QTest::newRow("uc2 fallback of a word and a hex byte")
        << QByteArray("\\uc2\\u8212\\emdash\\'97x\\par") << utf8("\xe2\x80\x94x\n");
    QTest::newRow("skip stops at brace") << QByteArray("\\uc3\\u1241?{b}c\\par") << utf8("әbc\n");
    QTest::newRow("surrogate pair")
        << QByteArray("\\u-10179?\\u-8704?\\par") << utf8("\xf0\x9f\x98\x80\n");

    // destinations
    QTest::newRow("unknown ignorable skipped")
        << QByteArray("a{\\*\\unknownthing hidden {nested}}b\\par") << QStringLiteral("ab\n");
    QTest::newRow("info kept out")
        << QByteArray("{\\info{\\title T}{\\author A}}x\\par") << QStringLiteral("x\n");
    QTest::newRow("stylesheet text kept out")
        << QByteArray("{\\stylesheet{\\s0 Normal;}{\\s1 Heading;}}x\\par") << QStringLiteral("x\n");
    QTest::newRow("field shows result")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par")
        << QStringLiteral("link\n");
    QTest::newRow("picture skipped with binary")
        << QByteArray("a{\\pict\\wmetafile8\\bin4 {}}} 0a0b}b\\par") << QStringLiteral("ab\n");
    QTest::newRow("header and footer skipped")
        << QByteArray("{\\header H}{\\footer F}x\\par") << QStringLiteral("x\n");
    QTest::newRow("list text shown")
        << QByteArray("{\\listtext 1.\\tab}Item\\par") << QStringLiteral("1.\tItem\n");
    QTest::newRow("upr takes the Unicode half")
        << QByteArray("{\\upr{x?}{\\*\\ud{\\u1241?}}}\\par") << utf8("ә\n");
    QTest::newRow("star before text") << QByteArray("{\\*a}b\\par") << QStringLiteral("ab\n");
    QTest::newRow("hidden text") << QByteArray("a{\\v secret}b\\par") << QStringLiteral("ab\n");

    // groups and state
    QTest::newRow("escaped braces") << QByteArray("\\{a\\}\\\\\\par") << QStringLiteral("{a}\\\n");
    QTest::newRow("special symbols")
        << QByteArray("a\\~b\\-c\\_d\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote"
                      "\\rdblquote\\par")
        << utf8("a\xc2\xa0"
                "b\xc2\xad"
                "c\xe2\x80\x91"
                "d—–•‘’“”\n");
    QTest::newRow("tab and line") << QByteArray("a\\tab b\\line c\\par")
                                  << QStringLiteral("a\tb\nc\n");
    QTest::newRow("backslash newline is par")
        << QByteArray("a\\\nb\\par") << QStringLiteral("a\nb\n");
    QTest::newRow("unknown word ignored, text kept")
        << QByteArray("\\foo12 a\\barbaz b\\par") << QStringLiteral("ab\n");
    QTest::newRow("last paragraph without par")
        << QByteArray("a\\par b") << QStringLiteral("a\nb\n");
    QTest::newRow("empty paragraphs kept")
        << QByteArray("\\par\\par a\\par") << QStringLiteral("\n\na\n");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    const QByteArray rtf = wrap(body);
    QTextDocument doc;
    const rtf::ReadReport report = rtf::read(rtf, doc);
    QVERIFY2(report.wellFormed, qPrintable(report.problems.join(QStringLiteral("; "))));
    QCOMPARE(blockText(doc), expected);
    QCOMPARE(rtf::toPlainText(rtf), expected);
}

void TestRtfReader::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("indent");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    const int left = int(Qt::AlignLeft);
    QTest::newRow("justified with first-line indent")
        << QByteArray("\\pard\\qj\\fi709 P\\par") << int(Qt::AlignJustify) << 0.0 << 709 / 15.0
        << 0.0 << 0.0 << 0.0;
    QTest::newRow("right block by left indent")
        << QByteArray("\\pard\\li5103 P\\par") << left << 5103 / 15.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("centred with spacing")
        << QByteArray("\\pard\\qc\\sb240\\sa120 P\\par") << int(Qt::AlignHCenter) << 0.0 << 0.0
        << 0.0 << 240 / 15.0 << 120 / 15.0;
    QTest::newRow("right aligned, right indent")
        << QByteArray("\\pard\\qr\\ri567 P\\par") << int(Qt::AlignRight) << 0.0 << 0.0 << 567 / 15.0
        << 0.0 << 0.0;
    QTest::newRow("hanging indent")
        << QByteArray("\\pard\\li720\\fi-360 P\\par") << left << 48.0 << -24.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("pard resets") << QByteArray("\\qc\\li720\\fi300\\pard P\\par") << left << 0.0
                                 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("properties at the paragraph mark count")
        << QByteArray("\\pard P\\qc\\par") << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << 0.0
        << 0.0;
    QTest::newRow("negative indent folded")
        << QByteArray("\\pard\\li-500\\fi-500 P\\par") << left << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestRtfReader::paragraphFormat()
{
    QFETCH(QByteArray, body);
    QTextDocument doc;
    rtf::read(wrap(body), doc);
    const QTextBlockFormat f = doc.begin().blockFormat();
    QCOMPARE(doc.begin().text(), QStringLiteral("P"));
    QTEST(int(f.alignment() & Qt::AlignHorizontal_Mask), "alignment");
    QTEST(f.leftMargin(), "left");
    QTEST(f.textIndent(), "indent");
    QTEST(f.rightMargin(), "right");
    QTEST(f.topMargin(), "top");
    QTEST(f.bottomMargin(), "bottom");
}

void TestRtfReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strike");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("color");

    const QString times = QStringLiteral("Times New Roman");
    const int normal = QTextCharFormat::AlignNormal;
    QTest::newRow("plain 14 pt") << QByteArray("\\fs28 XX\\par") << false << false << false << false
                                 << 14.0 << times << normal << QString();
    QTest::newRow("bold") << QByteArray("\\fs28 a\\b XX\\b0 b\\par") << true << false << false
                          << false << 14.0 << times << normal << QString();
    QTest::newRow("bold ends with group") << QByteArray("{\\b a}XX\\par") << false << false << false
                                          << false << 12.0 << times << normal << QString();
    QTest::newRow("small hint text") << QByteArray("\\fs28 a{\\fs20\\i XX}\\par") << false << true
                                     << false << false << 10.0 << times << normal << QString();
    QTest::newRow("underline and ulnone")
        << QByteArray("\\ul a\\ulnone\\ul XX\\par") << false << false << true << false << 12.0
        << times << normal << QString();
    QTest::newRow("ul0 switches off") << QByteArray("\\ul a\\ul0 XX\\par") << false << false
                                      << false << false << 12.0 << times << normal << QString();
    QTest::newRow("strike") << QByteArray("\\strike XX\\strike0\\par") << false << false << false
                            << true << 12.0 << times << normal << QString();
    QTest::newRow("font switch") << QByteArray("\\f1 XX\\par") << false << false << false << false
                                 << 12.0 << QStringLiteral("Arial") << normal << QString();
    QTest::newRow("superscript") << QByteArray("a{\\super XX}\\par") << false << false << false
                                 << false << 12.0 << times << int(QTextCharFormat::AlignSuperScript)
                                 << QString();
    QTest::newRow("subscript then nosupersub")
        << QByteArray("\\sub a\\nosupersub XX\\par") << false << false << false << false << 12.0
        << times << normal << QString();
    QTest::newRow("colour") << QByteArray("\\cf2 XX\\par") << false << false << false << false
                            << 12.0 << times << normal << QStringLiteral("#0000ff");
    QTest::newRow("plain resets") << QByteArray("\\b\\i\\fs40\\f1\\cf1\\plain XX\\par") << false
                                  << false << false << false << 12.0 << times << normal
                                  << QString();
}

void TestRtfReader::characterFormat()
{
    QFETCH(QByteArray, body);
    QTextDocument doc;
    rtf::read(wrap(body), doc);
    const QTextCharFormat f = formatOf(doc, QStringLiteral("XX"));
    QVERIFY(f.isValid());
    QTEST(f.fontWeight() >= QFont::Bold, "bold");
    QTEST(f.fontItalic(), "italic");
    QTEST(f.fontUnderline(), "underline");
    QTEST(f.fontStrikeOut(), "strike");
    QTEST(f.fontPointSize(), "points");
    QTEST(f.fontFamilies().toStringList().value(0), "family");
    QTEST(int(f.verticalAlignment()), "vertical");
    QTEST(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString(),
          "color");
}

void TestRtfReader::tabStops()
{
    // A numbered item with a hanging indent: the number sits at the frame edge and the tab stop
    // at the indent brings the item's text in line with its wrapped lines.
    QTextDocument doc;
    rtf::read(wrap("\\pard\\fi-567\\li567\\tx567 1.\\tab Item\\par"
                   "\\pard\\tqr\\tx3000\\tx4500 a\\tab b\\par"),
              doc);
    const QTextBlock item = doc.begin();
    QCOMPARE(item.text(), QStringLiteral("1.\tItem"));
    doc.setTextWidth(600);
    QVERIFY(doc.documentLayout()->documentSize().height() > 0); // lays the document out
    const QTextLine line = item.layout()->lineAt(0);
    const qreal textX = item.layout()->position().x() + line.cursorToX(3);
    QCOMPARE(qRound(textX - doc.documentMargin()), qRound(567 / 15.0));

    const QList<QTextOption::Tab> tabs = item.next().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0).type, QTextOption::RightTab);
    QCOMPARE(tabs.at(0).position, 200.0);
    QCOMPARE(tabs.at(1).type, QTextOption::LeftTab); // a kind applies to the next stop only
    QVERIFY(doc.lastBlock().blockFormat().tabPositions().size() == 2);
    rtf::read(wrap("\\pard\\tx500\\pard P\\par"), doc); // \pard clears the stops
    QVERIFY(doc.begin().blockFormat().tabPositions().isEmpty());
}

void TestRtfReader::pageBreakAndPageSetup()
{
    QTextDocument doc;
    rtf::read(wrap("\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134 "
                   "a\\page b\\par"),
              doc);
    QCOMPARE(blockText(doc), QStringLiteral("a\nb\n"));
    QCOMPARE(doc.lastBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(doc.property("rtfPaperSize").toSizeF(), QSizeF(595.3, 841.9));
    QCOMPARE(doc.property("rtfMargins").value<QMarginsF>(), QMarginsF(85.05, 56.7, 42.5, 56.7));
}

// A {\*\readernote} group marks the paragraph it stands in as a paragraph property would: the mark
// adds no text, \pard ends it, and a mark inside a group ends with that group.
void TestRtfReader::readerNotes()
{
    QTextDocument doc;
    rtf::read(wrap("\\pard{\\*\\readernote}\\qj {\\i Note}\\par\n"
                   "\\pard\\qj Paper\\par\n"
                   "\\pard{\\*\\readernote}{\\b Bold} tail\\par\n"
                   "\\pard{\\b{\\*\\readernote}Inner}\\par\n"
                   "{\\*\\unknown{\\*\\readernote}}After\\par\n"),
              doc);
    QCOMPARE(blockText(doc), QStringLiteral("Note\nPaper\nBold tail\nInner\nAfter\n"));
    QCOMPARE(rtf::toPlainText(wrap("\\pard{\\*\\readernote}Note\\par")), QStringLiteral("Note\n"));
    std::vector<bool> notes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        notes.push_back(b.blockFormat().boolProperty(rtf::ReaderNoteProperty));
    QCOMPARE(notes, (std::vector<bool>{true, false, true, false, false}));
}

// Each character says which bookmark's range it is in: '.' for none.
QString bookmarkMap(const QTextDocument& doc)
{
    QString map;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString name = it.fragment().charFormat().stringProperty(rtf::BookmarkProperty);
            map += QString(it.fragment().length(), name.isEmpty() ? u'.' : name.front());
        }
        map += u'|';
    }
    return map;
}

// A bookmark's range holds what stands between its start and its end, across formatting and
// paragraphs; an end of another name, or none, leaves it open; one that starts inside another
// ends the outer one; a name in several pieces or with formatting words is still one name.
void TestRtfReader::bookmarks()
{
    QTextDocument doc;
    rtf::read(wrap("ab{\\*\\bkmkstart x1}cd{\\b e}{\\*\\bkmkend x1}f\\par\n"
                   "{\\*\\bkmkstart y}g{\\*\\bkmkend z}h\\par i{\\*\\bkmkend y}j\\par\n"
                   "{\\*\\bkmkstart p}k{\\*\\bkmkstart q}l{\\*\\bkmkend q}m\\par\n"
                   "{\\*\\bkmkstart {\\f0 r}1}n{\\*\\bkmkend r1}o{\\*\\bkmkstart}p\\par\n"),
              doc);
    QCOMPARE(blockText(doc), QStringLiteral("abcdef\ngh\nij\nklm\nnop\n"));
    QCOMPARE(bookmarkMap(doc), QStringLiteral("..xxx.|yy|y.|pq.|r..|"));
    QCOMPARE(doc.begin().begin().fragment().charFormat().property(rtf::BookmarkProperty),
             QVariant());
    QTextCursor at(&doc);
    at.setPosition(3);
    QCOMPARE(at.charFormat().stringProperty(rtf::BookmarkProperty), QStringLiteral("x1"));
    QCOMPARE(rtf::toPlainText(wrap("a{\\*\\bkmkstart x}b{\\*\\bkmkend x}c")),
             QStringLiteral("abc\n"));
}

void TestRtfReader::tables()
{
    const QByteArray rtf = wrap("Before\\par"
                                "\\trowd\\trgaph108\\clbrdrt\\brdrs\\cellx3000\\cellx6000"
                                "\\pard\\intbl {\\b A1}\\cell A2\\par second\\cell\\row"
                                "\\trowd\\cellx3000\\cellx6000\\pard\\intbl B1\\cell B2\\cell\\row"
                                "\\pard After\\par");
    QTextDocument doc;
    const rtf::ReadReport report = rtf::read(rtf, doc);
    QVERIFY2(report.wellFormed, qPrintable(report.problems.join(QStringLiteral("; "))));
    QCOMPARE(blockText(doc), QStringLiteral("Before\nA1\nA2\nsecond\nB1\nB2\nAfter\n"));
    QCOMPARE(rtf::toPlainText(rtf), blockText(doc));

    // A row with fewer cells than the widest: its last cell spans the rest, and no empty cell
    // is made up (the plain text agrees).
    const QByteArray ragged =
        wrap("\\trowd\\cellx2000\\cellx4000\\cellx6000"
             "\\pard\\intbl A1\\cell A2\\cell A3\\cell\\row"
             "\\trowd\\cellx2000\\cellx6000\\pard\\intbl B1\\cell B2\\cell\\row"
             "\\trowd\\cellx6000\\pard\\intbl C1\\cell\\row\\pard After\\par");
    QTextDocument raggedDoc;
    rtf::read(ragged, raggedDoc);
    QCOMPARE(blockText(raggedDoc), QStringLiteral("\nA1\nA2\nA3\nB1\nB2\nC1\nAfter\n"));
    QCOMPARE(rtf::toPlainText(ragged), blockText(raggedDoc));
    QTextTable* raggedTable = raggedDoc.find(QStringLiteral("B2")).currentTable();
    QVERIFY(raggedTable);
    QCOMPARE(raggedTable->columns(), 3);
    QCOMPARE(raggedTable->cellAt(1, 1).columnSpan(), 2);
    QCOMPARE(raggedTable->cellAt(2, 0).columnSpan(), 3);

    QTextCursor c = doc.find(QStringLiteral("A1"));
    QTextTable* table = c.currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->format().border(), 1.0);
    QCOMPARE(table->format().columnWidthConstraints().value(1).rawValue(), 200.0);
    const auto cellText = [&](int r, int col) {
        QTextTableCell cell = table->cellAt(r, col);
        QTextCursor s = cell.firstCursorPosition();
        s.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return s.selectedText().replace(QChar::ParagraphSeparator, u'|');
    };
    QCOMPARE(cellText(0, 0), QStringLiteral("A1"));
    QCOMPARE(cellText(0, 1), QStringLiteral("A2|second"));
    QCOMPARE(cellText(1, 1), QStringLiteral("B2"));
    QVERIFY(formatOf(doc, QStringLiteral("A1")).fontWeight() >= QFont::Bold);
    QVERIFY(!doc.find(QStringLiteral("After")).currentTable());
}

void TestRtfReader::tableRowDefinedAfterContent()
{
    // Some writers give the row definition after the cells, inside the \row group; a later row
    // with more cells widens the table.
    const QByteArray rtf = wrap("\\pard\\intbl a\\cell b\\cell"
                                "{\\trowd\\cellx2000\\cellx4000\\row}"
                                "\\pard\\intbl c\\cell d\\cell e\\cell{\\trowd\\cellx1\\row}"
                                "\\pard tail\\par");
    QTextDocument doc;
    QVERIFY(rtf::read(rtf, doc).wellFormed);
    QTextTable* table = doc.find(QStringLiteral("a")).currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(1, 2).firstCursorPosition().block().text(), QStringLiteral("e"));
    QCOMPARE(doc.lastBlock().text(), QStringLiteral("tail"));
}

// A document that starts or ends with a table has an empty block before or after it, and the
// plain text shows those as empty paragraphs too.
void TestRtfReader::malformed_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Kinds>("kinds"); // what the report names, in the order first met
    using P = rtf::Problem;

    QTest::newRow("empty") << QByteArray() << QStringLiteral("\n") << Kinds{P::EmptyInput};
    QTest::newRow("not rtf at all")
        << QByteArray("plain words") << QStringLiteral("plain words\n") << Kinds{P::NotRtf};
    QTest::newRow("missing closing braces")
        << QByteArray("{\\rtf1 a\\par {\\b b") << QStringLiteral("a\nb\n")
        << Kinds{P::MissingCloseBrace};
    QTest::newRow("extra closing braces")
        << QByteArray("{\\rtf1 a}}}\\par b}") << QStringLiteral("a\nb\n")
        << Kinds{P::ContentAfterEnd, P::ExtraCloseBrace};
    QTest::newRow("stops inside a word")
        << QByteArray("{\\rtf1 a\\pa") << QStringLiteral("a\n") << Kinds{P::MissingCloseBrace};
    QTest::newRow("stops after backslash") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a\n")
                                           << Kinds{P::TruncatedEscape, P::MissingCloseBrace};
    QTest::newRow("stops inside hex") << QByteArray("{\\rtf1 a\\'e") << QStringLiteral("a\n")
                                      << Kinds{P::TruncatedEscape, P::MissingCloseBrace};
    QTest::newRow("bad hex digits")
        << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb\n") << Kinds{P::BadHexEscape};
    QTest::newRow("bad hex inside a hex run")
        << QByteArray("{\\rtf1 \\'e0\\'zz\\'e1}") << utf8("àzzá\n") << Kinds{P::BadHexEscape};
    QTest::newRow("lone high surrogate before a hex run") << QByteArray("{\\rtf1 \\u-10179?\\'e0}")
                                                          << utf8("\xef\xbf\xbd"
                                                                  "à\n")
                                                          << Kinds{P::BadUnicode};
    QTest::newRow("stops inside unicode skip")
        << QByteArray("{\\rtf1\\uc5 a\\u1241") << utf8("aә\n") << Kinds{P::MissingCloseBrace};
    QTest::newRow("bin past end") << QByteArray("{\\rtf1 a\\bin999999 xyz}")
                                  << QStringLiteral("a\n")
                                  << Kinds{P::BinPastEnd, P::MissingCloseBrace};
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab\n")
                                  << Kinds{P::BadBinLength};
    QTest::newRow("NUL and control bytes")
        << QByteArray("{\\rtf1 a\0b\x01\x7f\xff}", 15) << utf8("ab\x7f\xc3\xbf\n")
        << Kinds{P::ControlCharacters};
    QTest::newRow("unicode out of range")
        << QByteArray("{\\rtf1 \\u99999?x}") << utf8("\xef\xbf\xbdx\n") << Kinds{P::BadUnicode};
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1 \\u55357?a\\u56832?}")
                                     << utf8("\xef\xbf\xbd"
                                             "a\xef\xbf\xbd\n")
                                     << Kinds{P::BadUnicode};
    QTest::newRow("frame code points neutralised")
        << QByteArray("{\\rtf1 \\u-560?\\u-559?}") << utf8("\xef\xbf\xbd\xef\xbf\xbd\n")
        << Kinds{P::BadUnicode};
    QTest::newRow("cell outside a table")
        << QByteArray("{\\rtf1 x\\par a\\cell b\\row c\\par}") << QStringLiteral("x\na\nb\nc\n")
        << Kinds{P::CellOutsideTable};
    QTest::newRow("row never closed")
        << QByteArray("{\\rtf1\\trowd\\cellx100\\intbl a\\cell b") << QStringLiteral("\na\nb\n\n")
        << Kinds{P::MissingCloseBrace, P::UnclosedRow};
    QTest::newRow("row never closed, then text")
        << QByteArray("{\\rtf1\\intbl a\\cell\\pard b\\par}") << QStringLiteral("\na\nb\n")
        << Kinds{P::UnclosedRow};
    QTest::newRow("row without cells")
        << QByteArray("{\\rtf1 \\row a}") << QStringLiteral("a\n") << Kinds{P::RowWithoutCells};
    QTest::newRow("content after the end")
        << QByteArray("{\\rtf1 a\\par}\r\n  tail") << QStringLiteral("a\n  tail\n")
        << Kinds{P::ContentAfterEnd};
    QTest::newRow("unknown code page")
        << QByteArray("{\\rtf1\\ansicpg77777 \\'e9}") << utf8("é\n") << Kinds{P::UnknownCodePage};
    QTest::newRow("huge font size and indents")
        << QByteArray("{\\rtf1\\fs2147483647\\li-2147483648\\fi99999999999 x}")
        << QStringLiteral("x\n") << Kinds{P::ParameterOutOfRange};
}

void TestRtfReader::malformed()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(Kinds, kinds);
    QTextDocument doc;
    const rtf::ReadReport report = rtf::read(input, doc);
    QVERIFY(!report.wellFormed);
    QVERIFY(report.kinds == kinds);
    QCOMPARE(report.problems.size(), qsizetype(kinds.size()));
    QCOMPARE(rtf::toPlainText(input), expected);
    QCOMPARE(blockText(doc), expected);
}

void TestRtfReader::limits_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    const int deep = 100000;
    QTest::newRow("nesting far past the cap")
        << "{\\rtf1 " + QByteArray(deep, '{') + "x" + QByteArray(deep, '}') + "y}"
        << QStringLiteral("xy\n");
    QTest::newRow("nesting never closed")
        << "{\\rtf1 a" + QByteArray(deep, '{') << QStringLiteral("a\n");
    QTest::newRow("skip at the cap still counts braces")
        << "{\\rtf1 " + QByteArray(300, '{') + "\\*\\zz hidden" + QByteArray(300, '}') + "z}"
        << QStringLiteral("z\n");
    QTest::newRow("long control word")
        << "{\\rtf1 a\\" + QByteArray(100000, 'b') + " c}" << QStringLiteral("ac\n");
    QTest::newRow("many digits") << "{\\rtf1 \\fs" + QByteArray(100000, '9') + " q}"
                                 << QStringLiteral("q\n");
    QTest::newRow("many cells in a row")
        << "{\\rtf1\\intbl " + QByteArray("c\\cell ").repeated(200) + "\\row}"
        << u'\n' + QString(QStringLiteral("c\n")).repeated(200) + u'\n';
    // Growing a table one row at a time would rebuild its grid for every row.
    QTest::newRow("many rows") << "{\\rtf1\\trowd\\cellx1000 " +
                                      QByteArray("\\intbl r\\cell\\row").repeated(20000) + "}"
                               << u'\n' + QString(QStringLiteral("r\n")).repeated(20000) + u'\n';
    QTest::newRow("huge uc") << QByteArray("{\\rtf1\\uc2147483647\\u1241 abc{d}}") << utf8("әd\n");
}

void TestRtfReader::limits()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QTextDocument doc;
    const rtf::ReadReport report = rtf::read(input, doc);
    QCOMPARE(report.problems.isEmpty(), report.wellFormed);
    QCOMPARE(rtf::toPlainText(input), expected);
    QCOMPARE(blockText(doc), expected);
}

void TestRtfReader::corpus()
{
    // Files under pass/ must read cleanly; files under fail/ must be reported and still read.
    for (const QString& kind : {QStringLiteral("pass"), QStringLiteral("fail")}) {
        const QDir dir(QStringLiteral(RTF_TEST_CORPUS) + u'/' + kind);
        const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files);
        QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
        for (const QString& name : files) {
            const QByteArray bytes = readFile(dir.filePath(name));
            QTextDocument doc;
            const rtf::ReadReport report = rtf::read(bytes, doc);
            QVERIFY2(report.wellFormed == (kind == QStringLiteral("pass")),
                     qPrintable(name + QStringLiteral(": ") +
                                report.problems.join(QStringLiteral("; "))));
            QCOMPARE(rtf::toPlainText(bytes), blockText(doc));
        }
    }
}

void TestRtfReader::wordProcessorFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("paragraphs") << QStringLiteral("kazakh_paragraphs.rtf")
                                << QStringList{utf8("ҰЙҒАРЫМ"), utf8("Аудандық сотқа")};
    QTest::newRow("table") << QStringLiteral("kazakh_table.rtf")
                           << QStringList{utf8("Тізбе"), utf8("№"), utf8("Атауы")};
    QTest::newRow("mixed scripts")
        << QStringLiteral("mixed_scripts.rtf")
        << QStringList{utf8("Қазақша: әғқңөұүһі ӘҒҚҢӨҰҮҺІ — «тырнақша» № 5"),
                       utf8("Polski: Łódź, Gdańsk; Ελληνικά: αβγ; Türkçe: ğış")};
}

void TestRtfReader::wordProcessorFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, paragraphs);
    const QByteArray bytes = readFile(QStringLiteral(RTF_TEST_DATA) + u'/' + file);
    QVERIFY(!bytes.isEmpty());
    QTextDocument doc;
    const rtf::ReadReport report = rtf::read(bytes, doc);
    QVERIFY2(report.wellFormed, qPrintable(report.problems.join(QStringLiteral("; "))));
    QVERIFY(!doc.toPlainText().contains(QStringLiteral("?")));
    QCOMPARE(rtf::toPlainText(bytes), blockText(doc));
    const QStringList blocks = blockText(doc).split(u'\n');
    for (const QString& p : paragraphs)
        QVERIFY2(blocks.contains(p), qPrintable(p));
}

void TestRtfReader::readReplacesContent()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old text"));
    rtf::read(wrap("new\\par"), doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("new"));
    QVERIFY(!doc.isUndoAvailable());
    QVERIFY(!doc.isModified());
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
