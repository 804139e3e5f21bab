#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "fillin/filledrtf.h"
#include "rtf/reader.h"
#include "search/folding.h"
#include "search/index.h"
#include "testsupport/files.h"
#include "testsupport/recordingshell.h"
#include "testsupport/testhome.h"
#include "ui/about.h"
#include "ui/application.h"
#include "ui/mainwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using ui::AboutDialog;
using ui::MainWindow;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Runs `action` and closes the modal dialog it opens, as a user would; returns the dialog's
// object name and text ("" when none opened).
struct Modal {
    QString name;
    QString text;
    int count = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
Modal answerModal(const std::function<void()>& action,
                  QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    Modal seen;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&seen, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        ++seen.count;
        seen.name = modal->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            box->button(answer)->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            seen.text = files->selectedFiles().value(0); // the proposed file, accepted
            static_cast<QDialog*>(files)->accept();
        } else if (auto* preview = modal->findChild<QPrintPreviewWidget*>()) {
            seen.text = QString::number(preview->pageCount());
            modal->close();
        } else if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OKButton"))) {
            QTest::keyClick(ok, Qt::Key_Return); // Enter presses the default button
            if (modal->isVisible())
                ok->click();
        }
    });
    timer.start();
    action();
    return seen;
}

// Types `text` into `widget` key by key, as a keyboard with any layout would.
void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The controls under `root`, as assistive technology gets them through Qt's accessibility
// interfaces (which the AT-SPI bridge serves), that a person acts on and that have no name.
QStringList unnamedControls(QObject* root)
{
    static const QList<QAccessible::Role> named{
        QAccessible::PushButton,   QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::EditableText, QAccessible::Tree,           QAccessible::Table,
        QAccessible::List,         QAccessible::ComboBox,       QAccessible::SpinBox,
        QAccessible::Slider,       QAccessible::PageTab,        QAccessible::MenuItem,
        QAccessible::ButtonMenu,   QAccessible::ButtonDropDown, QAccessible::Dialog};
    QStringList found;
    std::function<void(QAccessibleInterface*, const QString&)> walk =
        [&](QAccessibleInterface* node, const QString& path) {
            if (!node || !node->isValid())
                return;
            const QString here =
                path + u'/' + (node->object() ? node->object()->objectName() : QString());
            if (named.contains(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
                found << here;
            // A table's or a tree's cells are its own parts.
            if (node->role() == QAccessible::Table || node->role() == QAccessible::Tree)
                return;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), here);
        };
    walk(QAccessible::queryAccessibleInterface(root), QString());
    return found;
}

// An icon as the desktop gets it for a window's title bar, at 48 pixels.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestHome> m_home;
    std::unique_ptr<RecordingShell> m_shell;
    std::unique_ptr<AboutDialog> m_about;
    std::unique_ptr<MainWindow> m_window;

    QTreeWidget* tree() const
    {
        return m_window->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    }
    QTextEdit* view() const { return m_window->findChild<QTextEdit*>(QStringLiteral("RichEdit1")); }
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QToolButton* button(const char* name) const
    {
        return m_window->findChild<QToolButton*>(QString::fromLatin1(name));
    }

    void startWindow()
    {
        documents::PrepareWorkFolder(); // as the program's start-up does
        m_about = std::make_unique<AboutDialog>();
        m_window = std::make_unique<MainWindow>(*m_shell, m_about.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Clicks the node at `absoluteIndex`, expanding its category first as a user must.
    void clickNode(int absoluteIndex)
    {
        QTreeWidgetItem* item = m_window->itemAt(absoluteIndex);
        if (item->parent())
            item->parent()->setExpanded(true);
        tree()->scrollToItem(item);
        // Captions can be wider than the tree: click on the visible start of the caption.
        const QRect rect = tree()->visualItemRect(item).intersected(tree()->viewport()->rect());
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents(); // what follows the page shown: the fill-in fields
    }

    QString shownText() const { return view()->toPlainText(); }

private slots:
    void init()
    {
        m_home = std::make_unique<testsupport::TestHome>();
        QVERIFY(m_home->isValid());
        m_shell = std::make_unique<RecordingShell>();
    }
    void cleanup()
    {
        m_window.reset();
        m_about.reset();
    }

    void startsEmptyAndCollapsed()
    {
        QVERIFY(QDir().mkdir(documents::WorkFolder()));
        QVERIFY(writeFile(documents::WorkFile(), "left by a run closed with the close button"));
        const QString exported = documents::WorkFolder() + QStringLiteral("/Талап арыз.rtf");
        QVERIFY(writeFile(exported, "export"));

        // The program's own start, looked at just before its window shows, then closed.
        struct {
            bool workFileLeft = true, exportKept = false, viewEmpty = false, noneSelected = false;
            QString title, category11, desktopEntry;
            int categories = 0, collapsed = 0, nodes = 0;
            bool aboutWearsWindowIcon = false;
            QImage windowIcon;
        } seen;
        const int code = ui::runProgram(*qApp, [&seen, &exported](MainWindow& window) {
            seen.workFileLeft = QFile::exists(documents::WorkFile());
            seen.exportKept = QFile::exists(exported);
            seen.title = window.windowTitle();
            const auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
            seen.viewEmpty =
                window.findChild<QTextEdit*>(QStringLiteral("RichEdit1"))->toPlainText().isEmpty();
            seen.noneSelected = tree->selectedItems().isEmpty();
            seen.categories = tree->topLevelItemCount();
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                seen.collapsed += tree->topLevelItem(i)->isExpanded() ? 0 : 1;
                seen.nodes += 1 + tree->topLevelItem(i)->childCount();
            }
            seen.category11 = tree->topLevelItem(11)->text(0);
            seen.desktopEntry = QGuiApplication::desktopFileName();
            seen.windowIcon = iconImage(window.windowIcon());
            // The About box is there, hidden, once the window's first frame is out.
            QTimer::singleShot(0, &window, [&seen, &window] {
                const auto about = [] {
                    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
                        if (qobject_cast<AboutDialog*>(topLevel))
                            return topLevel;
                    }
                    return static_cast<QWidget*>(nullptr);
                };
                if (QTest::qWaitFor([&about] { return about() != nullptr; }) &&
                    !about()->isVisible())
                    seen.aboutWearsWindowIcon = iconImage(about()->windowIcon()) == seen.windowIcon;
                window.close();
            });
        });
        QCOMPARE(code, 0);
        QVERIFY(!seen.workFileLeft);
        QVERIFY(seen.exportKept);
        QCOMPARE(seen.title, QStringLiteral("Образцы исковых заявлений"));
        QVERIFY(seen.viewEmpty);
        QVERIFY(seen.noneSelected);
        QCOMPARE(seen.categories, catalogue::CategoryCount);
        QCOMPARE(seen.collapsed, catalogue::CategoryCount);
        QCOMPARE(seen.nodes, catalogue::NodeCount);
        QCOMPARE(seen.category11, catalogue::captionAt(83));
        // The windows wear the program's icon, and the desktop finds their entry by its name.
        QCOMPARE(seen.windowIcon, QImage(QStringLiteral(":/icons/app-48.png"))
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QVERIFY(seen.aboutWearsWindowIcon);
        QCOMPARE(seen.desktopEntry, QStringLiteral(COURT_APP_ID));
    }

    void windowIsLaidOutAsDescribed()
    {
        startWindow();
        QCOMPARE(m_window->centralWidget()->height() +
                     m_window->findChild<QWidget*>(QStringLiteral("ToolBar1"))->height(),
                 650);
        QCOMPARE(m_window->width(), 951);
        QCOMPARE(m_window->findChild<QWidget*>(QStringLiteral("Panel1"))->width(), 225);
        // The panel can be widened (long captions read whole), and a wider window leaves it be.
        auto* splitter = m_window->findChild<QSplitter*>(QStringLiteral("PanelSplitter"));
        m_window->resize(m_window->width() + 100, m_window->height());
        QCOMPARE(splitter->sizes().value(0), 225);
        splitter->setSizes({400, splitter->width() - 400});
        QCOMPARE(m_window->findChild<QWidget*>(QStringLiteral("Panel1"))->width(), 400);
        m_window->resize(m_window->width() - 100, m_window->height());
        // Every caption fits the tree's column, to be read whole by scrolling sideways.
        tree()->expandAll();
        QVERIFY2(static_cast<QAbstractItemView*>(tree())->sizeHintForColumn(0) <=
                     tree()->header()->sectionSize(0),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(static_cast<QAbstractItemView*>(tree())->sizeHintForColumn(0))
                                .arg(tree()->header()->sectionSize(0))));
        tree()->collapseAll();
        QCOMPARE(button("ToolButton5")->size(), QSize(39, 38));
        QCOMPARE(button("ToolButton7")->size(), QSize(39, 38));
        QVERIFY(button("ToolButton5")->toolTip().isEmpty());
        QCOMPARE(m_window->findChild<QWidget*>(QStringLiteral("ToolButton4"))->width(), 8);
        QCOMPARE(tree()->indentation(), 19);
        QCOMPARE(tree()->font().pointSize(), 11);
        QVERIFY(view()->isReadOnly());
        QCOMPARE(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(view()->lineWrapMode(), QTextEdit::WidgetWidth);
        const auto* pages = m_window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QCOMPARE(pages->count(), 1);
        QCOMPARE(pages->tabText(0), QString());

        QStringList menu;
        for (QAction* top : m_window->menuBar()->actions()) {
            for (QAction* item : top->menu()->actions()) {
                if (!item->isSeparator())
                    menu << top->text() + u'>' + item->text() + u'|' +
                                item->shortcut().toString(QKeySequence::PortableText);
            }
        }
        // The first three commands as they always were, without shortcuts; the new ones beside.
        QCOMPARE(
            menu,
            (QStringList{
                QStringLiteral("File>Save as PDF...|Ctrl+Shift+S"),
                QStringLiteral("File>Print Preview|"), QStringLiteral("File>Print...|Ctrl+P"),
                QStringLiteral("File>Exit|"), QStringLiteral("View>Search Documents|Ctrl+K"),
                QStringLiteral("View>Find...|Ctrl+F"), QStringLiteral("View>Find Next|F3"),
                QStringLiteral("View>Find Previous|Shift+F3"),
                QStringLiteral("View>Zoom In|Ctrl++"), QStringLiteral("View>Zoom Out|Ctrl+-"),
                QStringLiteral("View>Actual Size|Ctrl+0"), QStringLiteral("View>Fill In Blanks|F6"),
                QStringLiteral("Tools>Send to Word|"), QStringLiteral("Help>About|")}));
    }

    // The search field filters the tree as people type; the binding of nodes to documents holds
    // under the filter, and Esc brings the tree back as it was, the selection kept.
    void searchFiltersTheTree()
    {
        startWindow();
        tree()->topLevelItem(3)->setExpanded(true); // expanded by the user before the search
        auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("SearchField"));
        auto* count = m_window->findChild<QLabel*>(QStringLiteral("SearchCount"));
        QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(field->hasFocus());

        field->setText(QStringLiteral("алимент"));
        const auto visibleDocuments = [this] {
            QList<int> numbers;
            for (int index = 0; index < catalogue::NodeCount; ++index) {
                QTreeWidgetItem* item = m_window->itemAt(index);
                if (catalogue::DocumentNumberAt(index) > 0 && !item->isHidden() &&
                    !item->parent()->isHidden())
                    numbers << catalogue::DocumentNumberAt(index);
            }
            return numbers;
        };
        const QList<int> found = visibleDocuments();
        QVERIFY(found.contains(63));
        QVERIFY(!found.contains(1));
        QCOMPARE(count->text(), QStringLiteral("%1 documents").arg(found.size()));
        QVERIFY(m_window->itemAt(1)->isHidden()); // document 1 speaks of no alimony
        int hiddenCategories = 0;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            hiddenCategories += tree()->topLevelItem(i)->isHidden() ? 1 : 0;
        QVERIFY(hiddenCategories > 10);
        int at = 0;
        while (catalogue::DocumentNumberAt(at) != 63)
            ++at;
        QVERIFY(m_window->itemAt(at)->parent()->isExpanded());

        // Selected and sent under the filter: the node's own document.
        clickNode(at);
        QVERIFY(shownText().contains(QStringLiteral("алимент")));
        // Where it matched is highlighted, the first in sight; F3 steps on.
        auto* findCount = m_window->findChild<QLabel*>(QStringLiteral("FindCount"));
        QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("FindBar"))->isVisible());
        qsizetype places = 0;
        for (QTextBlock b = view()->document()->begin(); b.isValid(); b = b.next())
            places += qsizetype(
                search::wordMatchesIn(b.text(), search::queryWords(QStringLiteral("алимент")))
                    .size());
        QVERIFY(places > 0);
        QCOMPARE(findCount->text(), QStringLiteral("1 of %1").arg(places));
        QCOMPARE(view()->extraSelections().size(), places);
        QVERIFY(view()->textCursor().block().text().contains(QStringLiteral("лимент")));
        QTest::keyClick(tree(), Qt::Key_F3);
        QCOMPARE(findCount->text(), QStringLiteral("2 of %1").arg(places));
        action("SendtoWord1")->trigger();
        QCOMPARE(readFile(m_shell->opened.value(0)), documents::documentBytes(63));

        field->setText(QString(10000, u'ә')); // a very long query: no match, no freeze
        QCOMPARE(count->text(), QStringLiteral("No document matches"));
        field->setText(QStringLiteral("жжжжжж"));
        QCOMPARE(count->text(), QStringLiteral("No document matches"));
        QVERIFY(visibleDocuments().isEmpty());
        field->setText(QStringLiteral("  ,.  ")); // no words: the whole tree
        QCOMPARE(visibleDocuments().size(), catalogue::DocumentCount);
        QVERIFY(!count->isVisible());

        field->setText(QStringLiteral("отиниш"));
        QVERIFY(visibleDocuments().size() > 10);
        // Found by its caption ranks first: bold, and Enter selects the first such document.
        QVERIFY(m_window->itemAt(4)->font(0).bold()); // "Өтініш", document 4
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(tree()->hasFocus());
        const int best = m_window->selectedAbsoluteIndex();
        QVERIFY(catalogue::captionAt(best).contains(QStringLiteral("тініш")));
        for (int index = 0; index < best; ++index) {
            if (catalogue::DocumentNumberAt(index) > 0)
                QVERIFY2(!m_window->itemAt(index)->font(0).bold(),
                         qPrintable(catalogue::captionAt(index)));
        }
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(field->text().isEmpty());
        QVERIFY(!m_window->findChild<QWidget*>(QStringLiteral("FindBar"))->isVisible());
        QCOMPARE(visibleDocuments().size(), catalogue::DocumentCount);
        QVERIFY(!m_window->itemAt(4)->font(0).bold());
        QVERIFY(tree()->topLevelItem(3)->isExpanded());
        QVERIFY(!tree()->topLevelItem(5)->isExpanded());
        QCOMPARE(m_window->selectedAbsoluteIndex(), best);
    }

    // Find in the shown document: matches as people type (folded), counted, stepped through
    // with wrap, kept in line with the selected document, and gone with Esc.
    void findInTheShownDocument()
    {
        startWindow();
        clickNode(0);
        QVERIFY(!action("Find")->isEnabled()); // a category: nothing to find in or zoom
        QVERIFY(!action("ZoomIn")->isEnabled());
        clickNode(1);
        QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
        auto* bar = m_window->findChild<QWidget*>(QStringLiteral("FindBar"));
        auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("FindField"));
        auto* count = m_window->findChild<QLabel*>(QStringLiteral("FindCount"));
        QVERIFY(bar->isVisible());
        QVERIFY(field->hasFocus());

        // "талап" typed as on a Russian keyboard finds every "талап", "Талап", "ТАЛАП".
        const int expected = int(search::matchesIn(shownText(), QStringLiteral("талап")).size());
        QVERIFY(expected > 2);
        field->setText(QStringLiteral("ТАЛАП"));
        QCOMPARE(count->text(), QStringLiteral("1 of %1").arg(expected));
        const auto selected = [this] {
            const QList<QTextEdit::ExtraSelection> all = view()->extraSelections();
            return all.size();
        };
        QCOMPARE(selected(), expected);
        QCOMPARE(view()->textCursor().position(),
                 view()->document()->find(QStringLiteral("талап")).selectionStart());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(count->text(), QStringLiteral("2 of %1").arg(expected));
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier); // wraps to the last
        QCOMPARE(count->text(), QStringLiteral("%1 of %1").arg(expected));
        QTest::keyClick(view(), Qt::Key_F3);
        QCOMPARE(count->text(), QStringLiteral("1 of %1").arg(expected));
        QTest::keyClick(view(), Qt::Key_F3);
        action("ZoomIn")->trigger(); // the same place after a zoom
        QCOMPARE(count->text(), QStringLiteral("2 of %1").arg(expected));
        QCOMPARE(view()->extraSelections().size(), expected);

        field->setText(QStringLiteral("отиниш")); // "өтініш" as typed without Kazakh letters
        QVERIFY(count->text().endsWith(QStringLiteral(" of %1").arg(
            search::matchesIn(shownText(), QStringLiteral("өтініш")).size())));
        field->setText(QStringLiteral("жоқсөз"));
        QCOMPARE(count->text(), QStringLiteral("0 of 0"));

        // Another document: found again in it; Esc closes and takes the highlights away.
        field->setText(QStringLiteral("сот"));
        clickNode(2);
        QCOMPARE(count->text(), QStringLiteral("1 of %1").arg(
                                    search::matchesIn(shownText(), QStringLiteral("сот")).size()));
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(view()->extraSelections().isEmpty());
        clickNode(0);
        QVERIFY(!action("FindNextAction")->isEnabled());
    }

    // Zoom scales the shown text from 50 % to 300 % in steps of 10 %, stays when another
    // document is selected, and never touches the working file.
    void zoomHasBoundsAndStaysAcrossSelections()
    {
        // The size of the first piece of text of `document`.
        const auto firstSize = [](const QTextDocument& document) {
            for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    if (!it.fragment().text().trimmed().isEmpty())
                        return it.fragment().charFormat().fontPointSize();
                }
            }
            return 0.0;
        };
        const auto asWritten = [&](int number) {
            QTextDocument document;
            rtf::read(documents::documentBytes(number), document);
            return firstSize(document);
        };
        startWindow();
        clickNode(1);
        const double base = asWritten(1);
        QVERIFY(base > 0);
        QCOMPARE(firstSize(*view()->document()), base);
        for (int i = 0; i < 3; ++i)
            action("ZoomIn")->trigger();
        QCOMPARE(firstSize(*view()->document()), base * 1.3);
        QTest::keyClick(view(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(firstSize(*view()->document()), base);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(view(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(firstSize(*view()->document()), base * 0.5);
        for (int i = 0; i < 30; ++i)
            action("ZoomIn")->trigger();
        QCOMPARE(firstSize(*view()->document()), base * 3.0);

        // Ctrl+wheel zooms too; the zoom stays for the next document.
        QWheelEvent wheel(QPointF(10, 10), view()->viewport()->mapToGlobal(QPointF(10, 10)),
                          QPoint(), QPoint(0, -240), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view()->viewport(), &wheel);
        clickNode(2);
        QCOMPARE(firstSize(*view()->document()), asWritten(2) * 2.8);
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(2));
    }

    // Saving a PDF and printing work on a shown document only; the PDF is proposed under the
    // document's caption in the working folder.
    void pdfAndPrintFollowTheSelection()
    {
        startWindow();
        const QStringList names{QStringLiteral("SaveAsPdf"), QStringLiteral("PrintPreview"),
                                QStringLiteral("Print")};
        const auto enabled = [&] {
            int count = 0;
            for (const QString& name : names)
                count += m_window->findChild<QAction*>(name)->isEnabled() ? 1 : 0;
            return count;
        };
        QCOMPARE(enabled(), 0); // nothing selected
        clickNode(0);
        QCOMPARE(enabled(), 0); // a category
        QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!QApplication::activeModalWidget()); // its shortcut does nothing

        clickNode(1);
        QCOMPARE(enabled(), 3);
        const QString proposed = documents::WorkFolder() + u'/' +
                                 catalogue::captionAt(1).trimmed() + QStringLiteral(".pdf");
        const Modal save = answerModal([this] { action("SaveAsPdf")->trigger(); });
        QCOMPARE(save.name, QStringLiteral("SavePdfDialog"));
        QCOMPARE(save.text, proposed);
        QVERIFY(readFile(proposed).startsWith("%PDF-"));

        const Modal preview = answerModal([this] { action("PrintPreview")->trigger(); });
        QCOMPARE(preview.name, QStringLiteral("PrintPreviewDialog"));
        QVERIFY2(preview.text.toInt() >= 1, qPrintable(preview.text));
    }

    // The view shows the document at once; the working file follows it off the window's thread.
    void clickingShowsTheDocumentAndWritesTheWorkFile()
    {
        startWindow();
        clickNode(1);
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(1));
        QVERIFY(shownText().contains(QStringLiteral("ТАЛАП")));

        // A category empties the view and leaves the working file alone.
        clickNode(0);
        QVERIFY(shownText().isEmpty());
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(1));

        // Index 23 is document 22.
        clickNode(23);
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(22));

        // Clicking the selected node again changes nothing: no extraction happens.
        QVERIFY(QFile::remove(documents::WorkFile()));
        clickNode(23);
        QVERIFY(!QFile::exists(documents::WorkFile()));
        QVERIFY(!shownText().isEmpty());
    }

    void arrowKeysShowEveryDocumentOnTheWay()
    {
        startWindow();
        clickNode(1);
        tree()->setFocus();
        for (int index = 2; index <= 21; ++index) {
            QTest::keyClick(tree(), Qt::Key_Down);
            QCOMPARE(m_window->selectedAbsoluteIndex(), index);
            m_window->waitForWorkFile();
            QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(index));
            QVERIFY(!shownText().isEmpty());
        }
        QTest::keyClick(tree(), Qt::Key_Down); // onto the collapsed second category
        QCOMPARE(m_window->selectedAbsoluteIndex(), 22);
        QVERIFY(shownText().isEmpty());
        QTest::keyClick(tree(), Qt::Key_Right); // expand it: the view stays empty
        QTest::keyClick(tree(), Qt::Key_Down);
        QCOMPARE(m_window->selectedAbsoluteIndex(), 23);
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(22));
    }

    void expandingOrCollapsingLeavesTheView()
    {
        startWindow();
        clickNode(27);
        const QString shown = shownText();
        m_window->itemAt(30)->setExpanded(true);
        m_window->itemAt(0)->setExpanded(false);
        QCOMPARE(shownText(), shown);
        QCOMPARE(m_window->selectedAbsoluteIndex(), 27);
    }

    void errorsAreShownAndTheProgramGoesOn()
    {
        startWindow();
        clickNode(1);
        const QString first = shownText();

        // The working folder replaced by a plain file: the next working file cannot be written.
        // The view has shown the selection already; the failed write is reported when it fails.
        m_window->waitForWorkFile();
        QVERIFY(QDir(documents::WorkFolder()).removeRecursively());
        QVERIFY(writeFile(documents::WorkFolder(), "not a folder"));
        const Modal box = answerModal([this] {
            clickNode(2);
            m_window->waitForWorkFile();
            QCoreApplication::sendPostedEvents(); // the writer's report opens the box
        });
        QCOMPARE(box.name, QStringLiteral("ErrorBox"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                         .arg(QDir::toNativeSeparators(documents::WorkFile()))),
                 qPrintable(box.text));
        QVERIFY(!shownText().isEmpty());
        QVERIFY(shownText() != first);
        QCOMPARE(m_window->selectedAbsoluteIndex(), 2);

        QVERIFY(QFile::remove(documents::WorkFolder()));
        QVERIFY(QDir().mkdir(documents::WorkFolder()));
        clickNode(3); // and the program goes on
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(3));
    }

    void everyDocumentNodeOpensItsDocument()
    {
        startWindow();
        int opened = 0;
        for (int index = 0; index < catalogue::NodeCount; ++index) {
            const int number = catalogue::DocumentNumberAt(index);
            if (!number)
                continue;
            const Modal box = answerModal([&] { clickNode(index); });
            QVERIFY2(!box.count,
                     qPrintable(QStringLiteral("document %1: %2").arg(number).arg(box.text)));
            m_window->waitForWorkFile();
            QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(number));
            QVERIFY2(!shownText().trimmed().isEmpty(), qPrintable(QString::number(number)));
            ++opened;
        }
        QCOMPARE(opened, catalogue::DocumentCount);
    }

    void aDocumentShowsAFullScreenFirstAndAllOfItRightAfter()
    {
        startWindow();
        // Of the blocks a selection leaves shown at once, the lowest laid-out one's bottom.
        const auto shownBottom = [this] {
            QTextDocument* document = view()->document();
            double bottom = 0;
            bool hidden = false;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                if (!block.isVisible())
                    hidden = true;
                else if (block.layout()->lineCount() > 0)
                    bottom = std::max(
                        bottom, document->documentLayout()->blockBoundingRect(block).bottom());
            }
            return hidden ? bottom : std::numeric_limits<double>::infinity();
        };
        const auto allLaidOut = [this] {
            for (QTextBlock block = view()->document()->begin(); block.isValid();
                 block = block.next()) {
                if (!block.isVisible() || (block.length() > 1 && block.layout()->lineCount() == 0))
                    return false;
            }
            return true;
        };
        // Every document as the window opens, then a few wider-set ones in the narrower view
        // beside the fill-in panel at twice the size.
        for (const bool narrowAndLarge : {false, true}) {
            if (narrowAndLarge) {
                action("FillIn")->trigger();
                for (int i = 0; i < 10; ++i)
                    action("ZoomIn")->trigger();
            }
            for (int index = 0; index < catalogue::NodeCount; ++index) {
                const int number = catalogue::DocumentNumberAt(index);
                if (number <= 0 || (narrowAndLarge && number % 25 != 1))
                    continue;
                tree()->setCurrentItem(m_window->itemAt(index));
                const QString which = QStringLiteral("document %1").arg(number);
                QVERIFY2(shownBottom() >= view()->viewport()->height(), qPrintable(which));
                QTRY_VERIFY2(allLaidOut(), qPrintable(which));
            }
        }
    }

    void aWordFoundBelowTheFirstScreenIsScrolledTo()
    {
        startWindow();
        clickNode(1);
        QTextBlock last = view()->document()->lastBlock();
        while (last.text().trimmed().isEmpty())
            last = last.previous();
        // The find bar open on the document's last line; the document opened again goes to it.
        action("Find")->trigger();
        m_window->findChild<QLineEdit*>(QStringLiteral("FindField"))->setText(last.text());
        clickNode(2);
        clickNode(1);
        QTRY_VERIFY(view()->verticalScrollBar()->value() > 0);
        QVERIFY(view()->viewport()->rect().contains(view()->cursorRect()));
        QCOMPARE(view()->textCursor().block().text(), last.text());
    }

    void aDocumentNotHeldReportsItsResource()
    {
        // Withdraw the embedded documents, as in a build that lacks them, and put them back after.
        Q_CLEANUP_RESOURCE(court_documents);
        const auto restore = qScopeGuard([] { Q_INIT_RESOURCE(court_documents); });
        startWindow();
        const Modal box = answerModal([&] { clickNode(23); });
        QCOMPARE(box.name, QStringLiteral("ErrorBox"));
        // The system's text, then what a person can do about it.
        QVERIFY2(box.text.startsWith(QStringLiteral("Resource DOC_22 not found. ")) &&
                     box.text.contains(QStringLiteral("installing the program again")),
                 qPrintable(box.text));
        QVERIFY(shownText().isEmpty());
        QVERIFY(!QFile::exists(documents::WorkFile()));
    }

    void menuAndToolBarSendAlike()
    {
        startWindow();
        clickNode(1);
        action("SendtoWord1")->trigger();
        const QString first = documents::WorkFolder() + QStringLiteral("/Талап арыз.rtf");
        QCOMPARE(m_shell->opened, QStringList{first});
        QCOMPARE(readFile(first), documents::documentBytes(1));

        clickNode(2);
        QTest::mouseClick(button("ToolButton5"), Qt::LeftButton);
        QCOMPARE(m_shell->opened.size(), 2);
        QCOMPARE(readFile(m_shell->opened.last()), documents::documentBytes(2));
        QVERIFY(m_shell->opened.last().endsWith(QStringLiteral("өтініш .rtf")));

        // A category is not a document to send: the user is told, nothing is written or opened.
        clickNode(0);
        for (const std::function<void()>& send :
             {std::function<void()>([this] { action("SendtoWord1")->trigger(); }),
              std::function<void()>(
                  [this] { QTest::mouseClick(button("ToolButton5"), Qt::LeftButton); })}) {
            const Modal box = answerModal(send);
            QVERIFY2(box.text.startsWith(QStringLiteral("Select a document")),
                     qPrintable(box.text));
            // A slip of the user's: information, not an error.
            QCOMPARE(box.name, QStringLiteral("NoticeBox"));
            QCOMPARE(box.icon, QMessageBox::Information);
        }
        QCOMPARE(m_shell->opened.size(), 2);
        QVERIFY(!QFile::exists(documents::WorkFolder() + u'/' + catalogue::captionAt(0) +
                               QStringLiteral(".rtf")));
    }

    void aLateRefusalIsShown()
    {
        startWindow();
        clickNode(1);
        action("SendtoWord1")->trigger();
        const QString path = m_shell->opened.value(0);
        const Modal box = answerModal([&] { m_shell->refuseLater(path); });
        QCOMPARE(box.name, QStringLiteral("ErrorBox"));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
    }

    void exitDeletesTheWorkFileButClosingKeepsIt()
    {
        startWindow();
        clickNode(1);
        m_window->close();
        QVERIFY(QFile::exists(documents::WorkFile()));

        startWindow(); // the next start removes it
        QVERIFY(!QFile::exists(documents::WorkFile()));
        clickNode(1);
        action("Find1")->trigger();
        QVERIFY(!m_window->isVisible());
        QVERIFY(!QFile::exists(documents::WorkFile()));
    }

    // The fill-in panel: a field for every blank, what is typed shown in the view at once and
    // kept per document; Tab and "Next Empty" move through the fields; a wrong ЖСН is flagged.
    void fillInTheBlanks()
    {
        startWindow();
        clickNode(1);
        const QString unfilled = shownText();
        auto* panel = m_window->findChild<QWidget*>(QStringLiteral("FillPanel"));
        QVERIFY(!panel->isVisible());
        QTest::keyClick(m_window.get(), Qt::Key_F6);
        QVERIFY(panel->isVisible());
        QVERIFY(button("FillInButton")->isChecked());
        auto* count = panel->findChild<QLabel*>(QStringLiteral("FillCount"));
        const auto field = [panel](int n) {
            return panel->findChild<QLineEdit*>(QStringLiteral("BlankField%1").arg(n));
        };
        const QString total = count->text().section(u' ', 2, 2);
        QCOMPARE(count->text(), QStringLiteral("0 of %1 filled").arg(total));
        QVERIFY(total.toInt() > 40);
        QVERIFY(field(1)->hasFocus()); // the first empty blank

        typeInto(field(1), QStringLiteral("Астана қаласы Есіл аудандық"));
        QVERIFY(shownText().startsWith(QStringLiteral("Астана қаласы Есіл аудандық сотына")));
        QCOMPARE(view()->textCursor().selectedText(),
                 QStringLiteral("Астана қаласы Есіл аудандық"));
        QCOMPARE(count->text(), QStringLiteral("1 of %1 filled").arg(total));
        QTest::keyClick(field(1), Qt::Key_Tab);
        QVERIFY(field(2)->hasFocus());
        typeInto(field(2), QStringLiteral("Сейітов Қайрат Әбілұлы"));
        QTest::keyClick(field(2), Qt::Key_Tab);
        QVERIFY(field(3)->hasFocus());
        // A blank of the same label further on offers the name as a completion, filling nothing.
        field(8)->setFocus();
        QVERIFY(field(8)->completer());
        QCOMPARE(field(8)->completer()->model()->index(0, 0).data().toString(),
                 QStringLiteral("Сейітов Қайрат Әбілұлы"));
        QVERIFY(field(8)->text().isEmpty());
        field(3)->setFocus();
        typeInto(field(3), QStringLiteral("9001013000145")); // a 13th digit is refused
        QCOMPARE(field(3)->text(), QStringLiteral("900101300014"));
        QVERIFY(field(3)->property("flagged").toBool()); // wrong check digit: flagged, kept
        QTest::keyClick(field(3), Qt::Key_Backspace);
        QTest::keyClick(field(3), Qt::Key_7);
        QVERIFY(!field(3)->property("flagged").toBool());
        QVERIFY(shownText().contains(QStringLiteral("ЖСН: 900101300017")));

        // Next Empty skips what is filled, wrapping around to the first empty blank.
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("NextEmpty")),
                          Qt::LeftButton);
        QVERIFY(field(4)->hasFocus());
        // A date from the calendar, written as the paper writes dates.
        QTest::keyClick(field(5), Qt::Key_Down, Qt::AltModifier); // an address: no calendar
        QVERIFY(!m_window->findChild<QCalendarWidget*>(QStringLiteral("Calendar")));
        int dateField = 0;
        for (int n = 1; field(n) && !dateField; ++n) {
            if (field(n)->placeholderText() == QStringLiteral("«___» ________ 20__"))
                dateField = n;
        }
        QVERIFY(dateField > 0);
        // Its calendar button shows its picture.
        const auto* pickDate = field(dateField)->findChild<QAction*>(QStringLiteral("PickDate"));
        QVERIFY(pickDate && !pickDate->icon().pixmap(16).isNull());
        field(dateField)->setFocus();
        QTest::keyClick(field(dateField), Qt::Key_Down, Qt::AltModifier);
        auto* calendar = m_window->findChild<QCalendarWidget*>(QStringLiteral("Calendar"));
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(2026, 3, 5));
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar,
                        Qt::Key_Return);
        QCOMPARE(field(dateField)->text(), QStringLiteral("«5» наурыз 2026"));
        // The offscreen platform leaves no window active once a popup closes; a desktop does.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(shownText().contains(QStringLiteral("Мен «5» наурыз 2026 ж. жауапкерге")));

        // Emptied, a blank shows its underscores again.
        field(dateField)->clear();
        QVERIFY(shownText().contains(QStringLiteral("Мен «___» ________ 20__ ж. жауапкерге")));

        // Another document and back: what was typed is still there, in the fields and the view.
        clickNode(2);
        QVERIFY(field(1)->text().isEmpty());
        clickNode(1);
        QCOMPARE(field(2)->text(), QStringLiteral("Сейітов Қайрат Әбілұлы"));
        QVERIFY(shownText().contains(QStringLiteral("Сейітов Қайрат Әбілұлы")));
        // Zooming reads the text again, the fills with it.
        action("ZoomIn")->trigger();
        QVERIFY(shownText().contains(QStringLiteral("Сейітов Қайрат Әбілұлы")));
        QCOMPARE(count->text(), QStringLiteral("3 of %1 filled").arg(total));

        // Clicking a blank in the view goes to its field.
        QTextCursor inName(view()->document());
        inName.setPosition(int(shownText().indexOf(QStringLiteral("Сейітов"))) + 2);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          view()->cursorRect(inName).center());
        QTRY_VERIFY(field(2)->hasFocus());

        // Emptying every field gives the unfilled paper back.
        for (int n = 1; n <= 3; ++n)
            field(n)->clear();
        QCOMPARE(count->text(), QStringLiteral("0 of %1 filled").arg(total));
        action("ZoomReset")->trigger();
        QCOMPARE(shownText(), unfilled);
        field(1)->setFocus();
        QTest::keyClick(field(1), Qt::Key_F6);
        QVERIFY(!panel->isVisible());
        QVERIFY(tree()->hasFocus());
        QTest::mouseClick(button("FillInButton"), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(button("FillInButton"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(!action("FillIn")->isChecked());
    }

    // Send, the PDF and the print carry what was typed; nothing typed reaches the disk
    // otherwise, and leaving with fills not exported since they changed asks first.
    void filledPaperIsExportedAndNeverLostUnasked()
    {
        startWindow();
        clickNode(1);
        action("FillIn")->trigger();
        auto* panel = m_window->findChild<QWidget*>(QStringLiteral("FillPanel"));
        const auto field = [panel](int n) {
            return panel->findChild<QLineEdit*>(QStringLiteral("BlankField%1").arg(n));
        };
        const QString name = QStringLiteral("Сейітов Қайрат Әбілұлы {x}\\");
        field(2)->setText(name);
        clickNode(2); // the working file is written for each selection: never with fills
        clickNode(1);
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(1));
        const QByteArray encoded = "\\'d1\\'e5\\'e9";
        for (const QString& file : QDir(documents::WorkFolder()).entryList(QDir::Files))
            QVERIFY(!readFile(documents::WorkFolder() + u'/' + file).contains(encoded));

        // Leaving asks; Cancel stays.
        const Modal ask = answerModal([this] { m_window->close(); }, QMessageBox::Cancel);
        QCOMPARE(ask.name, QStringLiteral("LeavePrompt"));
        QCOMPARE(ask.text, QStringLiteral("Filled-in text will be lost."));
        QVERIFY(m_window->isVisible());

        fillin::Fills fills;
        fills.insert(QStringLiteral("blank2"), name);
        const QByteArray filled = fillin::filledRtf(documents::documentBytes(1), fills);
        action("SendtoWord1")->trigger();
        QCOMPARE(m_shell->opened.size(), 1);
        QCOMPARE(readFile(m_shell->opened.last()), filled);
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(1)); // not moved
        action("SendtoWord1")->trigger(); // nothing changed: the same export again
        QCOMPARE(m_shell->opened.size(), 2);
        QCOMPARE(m_shell->opened.last(), m_shell->opened.first());
        field(2)->setText(name + u'!');
        action("SendtoWord1")->trigger(); // changed: a new export, the first one kept
        QCOMPARE(m_shell->opened.size(), 3);
        QVERIFY(m_shell->opened.last() != m_shell->opened.first());
        QCOMPARE(readFile(m_shell->opened.first()), filled);

        // The PDF is of the filled paper, and counts as an export.
        field(2)->setText(name);
        const Modal save = answerModal([this] { action("SaveAsPdf")->trigger(); });
        const QString pdf = save.text;
        QVERIFY(readFile(pdf).startsWith("%PDF-"));
#ifndef Q_OS_WIN // under Wine a Windows program cannot wait for poppler's Linux tools
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput())
                    .contains(QStringLiteral("Сейітов Қайрат Әбілұлы")));
#endif
        const Modal none = answerModal([this] { m_window->close(); });
        QCOMPARE(none.count, 0);
        QVERIFY(!m_window->isVisible());

        // With fills changed since, Discard leaves, once asked, by Exit too.
        startWindow();
        clickNode(1);
        action("FillIn")->trigger();
        m_window->findChild<QLineEdit*>(QStringLiteral("BlankField1"))
            ->setText(QStringLiteral("x"));
        const Modal discard =
            answerModal([this] { action("Find1")->trigger(); }, QMessageBox::Discard);
        QCOMPARE(discard.count, 1);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!QFile::exists(documents::WorkFile()));
    }

    // After a Send the status bar says where the export went, with a button that opens its
    // folder through the shell; the message passes, and no box opens for it.
    void sendSaysWhereTheExportWent()
    {
        startWindow();
        auto* message = m_window->findChild<QLabel*>(QStringLiteral("ExportMessage"));
        auto* open = m_window->findChild<QPushButton*>(QStringLiteral("OpenFolder"));
        QVERIFY(!message->isVisible());
        clickNode(1);
        const Modal none = answerModal([this] { action("SendtoWord1")->trigger(); });
        QCOMPARE(none.count, 0);
        const QString exported = m_shell->opened.value(0);
        QVERIFY(message->isVisible());
        QVERIFY(open->isVisible());
        QVERIFY2(message->text().contains(QFileInfo(exported).fileName()) &&
                     message->text().contains(QDir::toNativeSeparators(documents::WorkFolder())),
                 qPrintable(message->text()));

        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(m_shell->opened.size(), 2);
        QCOMPARE(QFileInfo(m_shell->opened.last()).canonicalFilePath(),
                 QFileInfo(documents::WorkFolder()).canonicalFilePath());
        // The desktop finding no file manager, a moment later: said of the folder.
        const Modal refused = answerModal([this] { m_shell->refuseLater(m_shell->opened.last()); });
        QVERIFY2(refused.text.startsWith(QStringLiteral("Cannot open the folder")),
                 qPrintable(refused.text));
        m_shell->accepts = false;
        const Modal atOnce = answerModal([open] { QTest::mouseClick(open, Qt::LeftButton); });
        QCOMPARE(atOnce.name, QStringLiteral("ErrorBox"));

        auto* passing = m_window->findChild<QTimer*>(QStringLiteral("ExportMessageTimer"));
        QVERIFY(passing->isActive());
        passing->start(1);
        QTRY_VERIFY(!message->isVisible());
        QVERIFY(!open->isVisible());
    }

    // While no document is shown the view's place holds the start text; it leaves no trace in
    // the working file, goes when a document is shown and comes back with a category.
    void startTextStandsInForTheEmptyView()
    {
        startWindow();
        auto* start = m_window->findChild<QTextBrowser*>(QStringLiteral("StartText"));
        QVERIFY(start->isVisible());
        QVERIFY(!view()->isVisible());
        const QString text = start->toPlainText();
        for (const char* needle : {"Ctrl+K", "(F6)", "Tools > Send to Word", "Ctrl+P",
                                   "not legal advice", "in force in December 2026"})
            QVERIFY2(text.contains(QString::fromUtf8(needle)), needle);
        QVERIFY(!QFile::exists(documents::WorkFile()));
        QVERIFY(view()->toPlainText().isEmpty());

        clickNode(1);
        QVERIFY(view()->isVisible());
        QVERIFY(!start->isVisible());
        // From its top, the keyboard's caret there.
        QCOMPARE(view()->verticalScrollBar()->value(), 0);
        QCOMPARE(view()->textCursor().position(), 0);
        m_window->waitForWorkFile();
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(1));
        clickNode(0);
        QVERIFY(start->isVisible());
        QVERIFY(!view()->isVisible());
        QCOMPARE(readFile(documents::WorkFile()), documents::documentBytes(1));
    }

    // Without a mouse: the focus starts in the tree, F10 opens the menus, and Tab reaches every
    // control (the page control's empty tab left out), with a document, the fill-in panel and
    // the find bar shown too.
    void theKeyboardReachesEveryControl()
    {
        startWindow();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(tree()->hasFocus());
        QCOMPARE(tree()->currentItem(), tree()->topLevelItem(0));
        QVERIFY(tree()->selectedItems().isEmpty());

        QTest::keyClick(tree(), Qt::Key_F10);
        QMenuBar* menus = m_window->menuBar();
        QCOMPARE(menus->activeAction(), menus->actions().constFirst());
        QTRY_VERIFY(menus->actions().constFirst()->menu()->isVisible());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(menus, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Alt alone goes to the menu bar too; Down opens the menu there.
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_Alt);
        QCOMPARE(menus->activeAction(), menus->actions().constFirst());
        QTest::keyClick(menus, Qt::Key_Right);
        QTest::keyClick(menus, Qt::Key_Down);
        QTRY_VERIFY(menus->actions().value(1)->menu()->isVisible());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(menus, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // The Tab stops from the tree on, once round.
        const auto tabStops = [] {
            QStringList stops;
            for (int i = 0; i < 300; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                const QString name = QApplication::focusWidget()->objectName();
                if (stops.contains(name))
                    break;
                stops << name;
            }
            return stops;
        };
        tree()->setFocus();
        QStringList stops = tabStops();
        for (const char* name : {"TreeView1", "SearchField", "StartText", "ToolButton5",
                                 "ToolButton7", "FillInButton"})
            QVERIFY2(stops.contains(QString::fromLatin1(name)), qPrintable(stops.join(u' ')));
        auto* pages = m_window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(!stops.contains(pages->tabBar()->objectName()) ||
                pages->tabBar()->objectName().isEmpty());
        QCOMPARE(pages->tabBar()->focusPolicy(), Qt::NoFocus);

        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_Right); // the first category opened
        QTest::keyClick(tree(), Qt::Key_Down);  // its first document shown
        QCOMPARE(m_window->selectedAbsoluteIndex(), 1);
        QTest::keyClick(tree(), Qt::Key_F6);
        QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier);
        tree()->setFocus();
        stops = tabStops();
        for (const char* name : {"RichEdit1", "FindField", "FindPrevious", "FindNext", "FindClose",
                                 "NextEmpty", "BlankField1", "BlankField2"})
            QVERIFY2(stops.contains(QString::fromLatin1(name)), qPrintable(stops.join(u' ')));
        // The shown document has a caret for the keyboard.
        QVERIFY(view()->textInteractionFlags() & Qt::TextSelectableByKeyboard);

        // After a Send, the button that opens the export's folder.
        action("SendtoWord1")->trigger();
        tree()->setFocus();
        QVERIFY(tabStops().contains(QStringLiteral("OpenFolder")));
    }

    // Every control a person acts on has a name for screen readers: the window as it starts,
    // with a document, its find bar and fill-in panel, the date picker and the About box.
    void everyControlHasAnAccessibleName()
    {
        startWindow();
        QCOMPARE(unnamedControls(m_window.get()), QStringList());
        clickNode(1);
        action("FillIn")->trigger();
        action("Find")->trigger();
        QCOMPARE(unnamedControls(m_window.get()), QStringList());
        QCOMPARE(unnamedControls(m_about.get()), QStringList());

        auto* panel = m_window->findChild<QWidget*>(QStringLiteral("FillPanel"));
        QLineEdit* dateField = nullptr;
        for (QLineEdit* field : panel->findChildren<QLineEdit*>()) {
            if (!dateField && field->placeholderText() == QStringLiteral("«___» ________ 20__"))
                dateField = field;
        }
        QVERIFY(dateField);
        dateField->setFocus();
        QTest::keyClick(dateField, Qt::Key_Down, Qt::AltModifier);
        auto* calendar = m_window->findChild<QCalendarWidget*>(QStringLiteral("Calendar"));
        QVERIFY(calendar);
        const QStringList unnamed = unnamedControls(calendar->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
        calendar->window()->close();
    }

    // The first window fits the screen's available area at any scale (the test suite runs this
    // at 1366 x 768 scaled 1.5 and 2 too), and its pictures have pixels for the scale.
    void theFirstWindowFitsTheScreen()
    {
        startWindow();
        const QRect available = m_window->screen()->availableGeometry();
        QVERIFY2(available.contains(m_window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(m_window->frameGeometry().x())
                                .arg(m_window->frameGeometry().y())
                                .arg(m_window->frameGeometry().width())
                                .arg(m_window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        QVERIFY(m_window->menuBar()->isVisible());
        // On a scaled screen a picture is drawn from its @2x twin, never from the plain one
        // stretched.
        const double scale = m_window->devicePixelRatio();
        if (scale <= 1)
            return;
        const auto sharp = [scale](const QIcon& icon, const QString& plain, int size) {
            const int pixels = int(std::lround(size * scale));
            const QImage shown = icon.pixmap(QSize(size, size), scale)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage stretched =
                QImage(plain)
                    .scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);

            return shown.width() == pixels && shown != stretched;
        };
        QVERIFY(sharp(button("ToolButton5")->icon(), QStringLiteral(":/icons/list2-4.png"), 32));
        QVERIFY(sharp(button("FillInButton")->icon(), QStringLiteral(":/icons/list2-7.png"), 32));
        QVERIFY(sharp(
            tree()->topLevelItem(0)->icon(0),
            QStringLiteral(":/icons/list1-%1.png").arg(catalogue::nodes()[0].imageIndex()), 16));
    }

    void aFailedStartUpIsShownAndEndsWithAFailureCode()
    {
        int code = 0;
        const Modal box = answerModal([&code] {
            code = ui::runProgram(*qApp, [](MainWindow&) {
                throw documents::Error(QStringLiteral("The window could not be built."));
            });
        });
        QCOMPARE(box.name, QStringLiteral("ErrorBox"));
        QCOMPARE(box.text, QStringLiteral("The window could not be built."));
        QCOMPARE(code, 1);
    }

    void aboutBoxFromMenuAndToolBar()
    {
        startWindow();
        QStringList texts;
        for (const std::function<void()>& open :
             {std::function<void()>([this] { action("About1")->trigger(); }),
              std::function<void()>(
                  [this] { QTest::mouseClick(button("ToolButton7"), Qt::LeftButton); })}) {
            const Modal box = answerModal(open);
            QCOMPARE(box.name, QStringLiteral("AboutBox"));
            QCOMPARE(box.count, 1);
            QStringList labels;
            for (const QLabel* label : m_about->findChildren<QLabel*>())
                labels << label->objectName() + u'=' + label->text();
            texts << labels.join(u'|');
        }
        QCOMPARE(texts.at(0), texts.at(1));
        QVERIFY(texts.at(0).contains(QStringLiteral("Label2=1.0")));
        QCOMPARE(m_about->size(), QSize(298, 213));
        QCOMPARE(m_about->windowTitle(), QStringLiteral("About"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
