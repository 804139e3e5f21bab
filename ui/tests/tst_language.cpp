// The interface in the system's language, as the program starts: run under LANG=kk_KZ.UTF-8,
// ru_RU.UTF-8 and C.UTF-8 (COURT_EXPECTED_LANGUAGE names the language expected: kk, ru, en),
// with or without the C library's locales installed.

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "ui/application.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

namespace {

struct Expected {
    QString language;
    QStringList menus;       // the menu bar's titles
    QString send;            // Tools > Send to Word
    QString notice;          // the start of the notice of a Send with a category selected
    QString resourceError;   // the start of a missing document's message
    QString monthOfTheCheck; // in the start text: the samples checked against the law then
    QString caption;         // the window's
    QString discard;         // the leave prompt's Discard button
    QString qtDialogText;    // one of Qt's own file dialog texts, where Qt has it translated
    QString fillCount;       // the fill-in panel's count with one blank filled, as a pattern
};

Expected expected()
{
    const QString language = qEnvironmentVariable("COURT_EXPECTED_LANGUAGE");
    if (language == QStringLiteral("kk"))
        return {language,
                {QStringLiteral("Файл"), QStringLiteral("Көрініс"), QStringLiteral("Құралдар"),
                 QStringLiteral("Анықтама")},
                QStringLiteral("Word-қа жіберу"),
                QStringLiteral("Мәтіндік редакторға жіберу үшін тізімнен құжатты таңдаңыз."),
                QStringLiteral("DOC_7 ресурсы табылмады. "),
                QStringLiteral("2026 жылғы желтоқсан айында"),
                QStringLiteral("Сот құжаттарының үлгілері"),
                QStringLiteral("Сақтамау"),
                QString(), // Debian ships no Kazakh translation of Qt's own
                QStringLiteral("^Толтырылды: 1 / \\d+$")};
    if (language == QStringLiteral("ru"))
        return {language,
                {QStringLiteral("Файл"), QStringLiteral("Вид"), QStringLiteral("Сервис"),
                 QStringLiteral("Справка")},
                QStringLiteral("Отправить в Word"),
                QStringLiteral("Выберите документ в каталоге, чтобы отправить его в текстовый "
                               "редактор."),
                QStringLiteral("Ресурс DOC_7 не найден. "),
                QStringLiteral("на декабрь 2026 г."),
                QStringLiteral("Образцы исковых заявлений"),
                QStringLiteral("Не сохранять"),
                QStringLiteral("Перейти к:"),
                QStringLiteral("^Заполнено: 1 из \\d+$")};
    return {QStringLiteral("en"),
            {QStringLiteral("File"), QStringLiteral("View"), QStringLiteral("Tools"),
             QStringLiteral("Help")},
            QStringLiteral("Send to Word"),
            QStringLiteral("Select a document in the catalogue to send it to the word processor."),
            QStringLiteral("Resource DOC_7 not found. "),
            QStringLiteral("in force in December 2026"),
            QStringLiteral("Образцы исковых заявлений"),
            QStringLiteral("Discard"),
            QStringLiteral("Look in:"),
            QStringLiteral("^1 of \\d+ filled$")};
}

// The text of the message box that `action` opens, closed with `answer` (OK where the box has no
// such button); `discard` gets the text of its Discard button.
QString nextBox(const std::function<void()>& action,
                QMessageBox::StandardButton answer = QMessageBox::Ok, QString* discard = nullptr)
{
    QString text;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        if (discard && box->button(QMessageBox::Discard))
            *discard = box->button(QMessageBox::Discard)->text();
        (box->button(answer) ? box->button(answer) : box->button(QMessageBox::Ok))->click();
    });
    timer.start();
    action();
    return text;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void theInterfaceSpeaksTheSystemsLanguage()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        const Expected want = expected();
        struct {
            QStringList menus;
            QString send, notice, start, caption, discard, leave, count, aboutTitle;
            QString firstCategory;
        } seen;
        const int code = ui::runProgram(*qApp, [&](ui::MainWindow& window) {
            for (QAction* menu : window.menuBar()->actions())
                seen.menus << menu->text();
            seen.send = window.findChild<QAction*>(QStringLiteral("SendtoWord1"))->text();
            seen.caption = window.windowTitle();
            auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
            seen.firstCategory = tree->topLevelItem(0)->text(0);
            QTimer::singleShot(0, &window, [&] {
                // The start text, written in when the window is first shown.
                auto* start = window.findChild<QTextBrowser*>(QStringLiteral("StartText"));
                (void)QTest::qWaitFor([start] { return !start->document()->isEmpty(); });
                seen.start = start->toPlainText();
                // A slip: Send with a category selected.
                window.itemAt(0)->treeWidget()->setCurrentItem(window.itemAt(0));
                seen.notice = nextBox(
                    [&] { window.findChild<QAction*>(QStringLiteral("SendtoWord1"))->trigger(); });
                // The leave prompt's own button, a Qt text the translations carry.
                window.itemAt(0)->setExpanded(true);
                window.itemAt(1)->treeWidget()->setCurrentItem(window.itemAt(1));
                window.findChild<QAction*>(QStringLiteral("FillIn"))->trigger();
                QLineEdit* field = nullptr;
                for (int i = 0; i < 100 && !field; ++i) {
                    QCoreApplication::processEvents();
                    field = window.findChild<QLineEdit*>(QStringLiteral("BlankField1"));
                }
                if (!field) {
                    window.close();
                    return;
                }
                field->setText(QStringLiteral("x"));
                seen.count = window.findChild<QLabel*>(QStringLiteral("FillCount"))->text();
                seen.leave = nextBox([&] { window.close(); }, QMessageBox::Discard, &seen.discard);
            });
        });
        QCOMPARE(code, 0);
        QCOMPARE(seen.menus, want.menus);
        QCOMPARE(seen.send, want.send);
        QCOMPARE(seen.notice, want.notice);
        QCOMPARE(seen.caption, want.caption);
        QCOMPARE(seen.discard, want.discard);
        QVERIFY2(QRegularExpression(want.fillCount).match(seen.count).hasMatch(),
                 qPrintable(seen.count));
        QVERIFY2(seen.start.contains(want.monthOfTheCheck), qPrintable(seen.start));
        // Documents and the catalogue are Kazakh whatever the interface speaks.
        QCOMPARE(seen.firstCategory, catalogue::captionAt(0));
        if (want.language == QStringLiteral("en"))
            QCOMPARE(seen.leave, QStringLiteral("Filled-in text will be lost."));
        else
            QVERIFY(seen.leave != QStringLiteral("Filled-in text will be lost."));

        // An error message built below the window, in the documents' module.
        QString resourceError;
        try {
            Q_CLEANUP_RESOURCE(court_documents);
            const auto restore = qScopeGuard([] { Q_INIT_RESOURCE(court_documents); });
            documents::documentBytes(7);
        } catch (const documents::Error& error) {
            resourceError = error.message();
        }
        QVERIFY2(resourceError.startsWith(want.resourceError), qPrintable(resourceError));

        // Qt's own texts follow, where Qt's translations have the language.
        if (!want.qtDialogText.isEmpty())
            QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), want.qtDialogText);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
