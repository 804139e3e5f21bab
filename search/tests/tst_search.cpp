#include "search/folding.h"

#include <QTest>

#include <vector>

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");

        QTest::newRow("as written") << QStringLiteral("Өтініш") << QStringLiteral("өтініш") << true;
        QTest::newRow("Russian keyboard")
            << QStringLiteral("Өтініш") << QStringLiteral("отиниш") << true;
        QTest::newRow("capitals, Latin I")
            << QStringLiteral("Өтініш") << QStringLiteral("ОТIНIШ") << true;
        QTest::newRow("every Kazakh letter") << QStringLiteral("ӘҒҚҢӨҰҮҺІ әғқңөұүһі")
                                             << QStringLiteral("агкноуухи агкноуухи") << true;
        QTest::newRow("Latin look-alikes in the text")
            << QStringLiteral("Eскерту") << QStringLiteral("ескерту") << true;
        QTest::newRow("ё is е") << QStringLiteral("Ёлка") << QStringLiteral("елка") << true;
        QTest::newRow("part of a word")
            << QStringLiteral("Алименттерді өндіру") << QStringLiteral("алимент") << true;
        QTest::newRow("two words") << QStringLiteral("Сот орындаушысының әрекеті")
                                   << QStringLiteral("сот орындаушы") << true;
        QTest::newRow("another word")
            << QStringLiteral("талқылау") << QStringLiteral("талап") << false;
        QTest::newRow("other letters stay apart")
            << QStringLiteral("өтінім") << QStringLiteral("отиниш") << false;
        QTest::newRow("empty query") << QStringLiteral("Өтініш") << QString() << false;
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, found);
        QCOMPARE(!search::matchesIn(text, query).empty(), found);
        QCOMPARE(search::folded(text).size(), text.size());
    }

    // Folding keeps positions, so a match is found where it stands in the original text.
    void matchesKeepTheirPlaces()
    {
        QCOMPARE(search::matchesIn(QStringLiteral("ә Ә а әә"), QStringLiteral("ә")),
                 (std::vector<qsizetype>{0, 2, 4, 6, 7}));
        QCOMPARE(search::matchesIn(QStringLiteral("аааа"), QStringLiteral("аа")),
                 (std::vector<qsizetype>{0, 2}));
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
