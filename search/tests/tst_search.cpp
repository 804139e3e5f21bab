#include "catalogue/catalogue.h"
#include "search/folding.h"
#include "search/index.h"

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

    // Words: letters and digits, folded, sorted, once; every query word must start one.
    void prefixesOfWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");

        QTest::newRow("start of a word")
            << QStringLiteral("Алименттерді өндіру") << QStringLiteral("алимент") << true;
        QTest::newRow("inside a word is not a start")
            << QStringLiteral("Алименттерді") << QStringLiteral("мент") << false;
        QTest::newRow("every word, any order")
            << QStringLiteral("Сот орындаушысының әрекетіне шағым")
            << QStringLiteral("шагым сот орындаушы") << true;
        QTest::newRow("one word missing") << QStringLiteral("Сот орындаушысының әрекетіне")
                                          << QStringLiteral("сот алимент") << false;
        QTest::newRow("Kazakh typed as Russian")
            << QStringLiteral("Өтініш") << QStringLiteral("отиниш") << true;
        QTest::newRow("Latin I") << QStringLiteral("Өтініш") << QStringLiteral("ОТIНIШ") << true;
        QTest::newRow("punctuation splits words")
            << QStringLiteral("(талап қою)") << QStringLiteral("кою") << true;
        QTest::newRow("numbers are words")
            << QStringLiteral("№ 261-IV Заң") << QStringLiteral("261") << true;
    }
    void prefixesOfWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, found);
        QCOMPARE(search::everyWordStarts(search::queryWords(query), search::wordsOf(text)), found);
    }

    // Queries of nothing but spaces, punctuation, line breaks or control characters have no
    // words (and so filter nothing out); a very long one is handled.
    void queriesWithoutWords()
    {
        for (const QString& query :
             {QString(), QStringLiteral("   "), QStringLiteral(".,;:!?-—«»()"),
              QStringLiteral("\n\t\r\x01\x1f")})
            QVERIFY2(search::queryWords(query).isEmpty(), qPrintable(query));
        const QStringList longQuery = search::queryWords(QString(10000, u'ә'));
        QCOMPARE(longQuery.size(), 1);
        QVERIFY(!search::everyWordStarts(longQuery, search::wordsOf(QStringLiteral("әке"))));
    }

    // The places in a text where a word starts with a query word, for the view's highlights.
    void wordMatchesKeepTheirPlaces()
    {
        const std::vector<search::Match> matches =
            search::wordMatchesIn(QStringLiteral("Сот орындаушысы, сотқа, Асот"),
                                  search::queryWords(QStringLiteral("сот орындаушы")));
        QCOMPARE(matches, (std::vector<search::Match>{{0, 3}, {4, 9}, {17, 3}}));
    }

    // A blank and its hint are no text of the document.
    void hintsAndBlanksAreNotText()
    {
        const std::vector<QString> words =
            search::Index::textWordsOf("{\\rtf1 Claim ______ {\\fs20 (surname, name)} form\\par}");
        QCOMPARE(words, search::wordsOf(QStringLiteral("claim form")));
    }

    // The held documents found as people type.
    void theCatalogueFound()
    {
        const search::Index index = search::Index::build();
        const auto found = [&index](const QString& query) {
            QList<int> numbers;
            for (int n = 1; n <= catalogue::DocumentCount; ++n) {
                if (index.documentMatches(n, search::queryWords(query)))
                    numbers << n;
            }
            return numbers;
        };
        QVERIFY(found(QStringLiteral("алимент")).contains(63));
        QVERIFY(!found(QStringLiteral("алимент")).contains(1));
        QVERIFY(found(QStringLiteral("сот орындаушы")).contains(111));
        QCOMPARE(found(QStringLiteral("отиниш")), found(QStringLiteral("өтініш")));
        QVERIFY(found(QStringLiteral("отиниш")).size() > 10);
        QVERIFY(found(QStringLiteral("жжжжжж")).isEmpty());
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
