#include "catalogue/catalogue.h"

#include <QTest>

using namespace catalogue;

// Checked against the published layout of the catalogue (category positions, sizes and sample
// captions), not against the table the code keeps.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void categoriesStandAtTheirIndexes()
    {
        const QList<int> categoryIndexes = {0,   22,  26,  30,  43,  48,  52,  55,  58,
                                            63,  70,  83,  92,  98,  107, 112, 116, 122,
                                            129, 134, 139, 154, 161, 164, 172};
        QCOMPARE(int(nodes().size()), 175);
        int expectedNumber = 0;
        for (int index = 0; index < NodeCount; ++index) {
            const bool isCategory = categoryIndexes.contains(index);
            QCOMPARE(nodes()[index].kind == Kind::Category, isCategory);
            if (isCategory) {
                QCOMPARE(DocumentNumberAt(index), CategoryMark);
                QCOMPARE(nodes()[index].imageIndex(), 3);
                QCOMPARE(nodes()[index].selectedImageIndex(), 2);
            } else {
                QCOMPARE(DocumentNumberAt(index), ++expectedNumber);
                QCOMPARE(nodes()[index].imageIndex(), 0);
                QCOMPARE(nodes()[index].selectedImageIndex(), 0);
            }
            QCOMPARE(nodes()[index].expandedImageIndex(), 0);
        }
        QCOMPARE(expectedNumber, DocumentCount);
    }

    void documentNumberAt_data()
    {
        QTest::addColumn<int>("absoluteIndex");
        QTest::addColumn<int>("expected");
        QTest::newRow("first category") << 0 << CategoryMark;
        QTest::newRow("first document") << 1 << 1;
        QTest::newRow("last of category 1") << 21 << 21;
        QTest::newRow("second category") << 22 << CategoryMark;
        QTest::newRow("first of category 2") << 23 << 22;
        QTest::newRow("last of category 5") << 47 << 43;
        QTest::newRow("last category") << 172 << CategoryMark;
        QTest::newRow("last node") << 174 << 150;
        QTest::newRow("past the end") << 175 << NoSuchNode;
        QTest::newRow("before the start") << -1 << NoSuchNode;
        QTest::newRow("far out") << 1'000'000 << NoSuchNode;
    }
    void documentNumberAt()
    {
        QFETCH(int, absoluteIndex);
        QFETCH(int, expected);
        QCOMPARE(DocumentNumberAt(absoluteIndex), expected);
    }

    void captionsKeepEveryCharacter_data()
    {
        QTest::addColumn<int>("absoluteIndex");
        QTest::addColumn<QString>("caption");
        QTest::newRow("document 1") << 1 << QStringLiteral("Талап арыз");
        QTest::newRow("trailing blank, document 2")
            << 2 << QStringLiteral("Мемлекеттік баж төлеуден босату туралы өтініш ");
        QTest::newRow("double blank, category 5")
            << 43
            << QStringLiteral("Әкімшілік құқық бұзушылық туралы істерді қарауға уәкілетті "
                              "органдардың  (лауазымды тұлғалардың) қаулыларына дау айту туралы "
                              "істер бойынша іс жүргізу");
        QTest::newRow("Latin E, category 12") << 83 << QStringLiteral("E\u04A3бек даулары");
        QTest::newRow("Latin i, document 43")
            << 47
            << QStringLiteral("\u04D8кiмшiлiк құқық бұзушылық туралы iстер бойынша қаулыларға "
                              "наразылық келтiру туралы өтініш");
        QTest::newRow("blank line marks, document 92") << 105 << QStringLiteral("Наразылық № __");
        QTest::newRow("last document")
            << 174
            << QStringLiteral("Қылмыстық іс бойынша сот қаулысына қадағалау тәртібіне сәйкес "
                              "наразылық білдіру туралы өтініш");
    }
    void captionsKeepEveryCharacter()
    {
        QFETCH(int, absoluteIndex);
        QFETCH(QString, caption);
        QCOMPARE(captionAt(absoluteIndex), caption);
        QCOMPARE(nodes()[absoluteIndex].captionView(), caption);
    }

    void blanksAndLatinLetters()
    {
        int trailing = 0;
        for (const Node& node : nodes()) {
            QVERIFY(!node.captionView().startsWith(u' '));
            trailing += node.captionView().endsWith(u' ') ? 1 : 0;
        }
        QCOMPARE(trailing, 29);
        QCOMPARE(captionAt(83).at(0), QChar(u'E')); // Latin, not Cyrillic U+0415
        QCOMPARE(captionAt(47).count(QChar(u'i')), 5);
    }

    void repeatedCaptionsBindDifferentDocuments()
    {
        QList<int> bound;
        for (int index = 0; index < NodeCount; ++index) {
            if (captionAt(index) == QStringLiteral("Өтініш"))
                bound.append(DocumentNumberAt(index));
        }
        QCOMPARE(bound, (QList<int>{4, 7, 50}));
        QCOMPARE(documentCaption(145), documentCaption(146));
        QCOMPARE(documentCaption(0), QString());
        QCOMPARE(documentCaption(151), QString());
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
