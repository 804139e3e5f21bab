#pragma once

#include "documents/workfilewriter.h"
#include "handling/sending.h"
#include "search/index.h"
#include "ui/firstscreen.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedLayout;
class QTabWidget;
class QTextBrowser;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace handling {
class Shell;
}

namespace ui {

class AboutDialog;
class FillPanel;
class FindBar;

// The main window: the catalogue tree on the left, the document view on the right, the menu and
// the toolbar above. Each command is one action, which its menu item and its toolbar button
// both trigger. The widgets and actions carry the names the rest of the program and its tests
// find them by as object names: Form1, TreeView1, RichEdit1, Find1 (Exit), SendtoWord1,
// About1, ToolBar1, ToolButton5 (Send to Word), ToolButton7 (About), Panel1, PageControl1,
// StartText (what the empty view holds), ExportMessage and OpenFolder (in the status bar).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // With no About box given, the window builds its own once its first frame is out.
    MainWindow(handling::Shell& shell, AboutDialog* aboutDialog, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The absolute catalogue index of the tree's selected node, -1 when none is selected.
    int selectedAbsoluteIndex() const;
    // The tree item of the node at `absoluteIndex`.
    QTreeWidgetItem* itemAt(int absoluteIndex) const;
    // Returns once the working file holds the document selected last, or its write has failed
    // (the failure is shown in the error box). The view never waits for it; sending, exiting
    // and closing do.
    void waitForWorkFile();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildMenu();
    void buildToolBar();
    void buildTree();
    QToolButton* addToolButton(const QString& name, QAction* action, int image);

    void onSelectionChanged();
    // The start text stands in the view's place while no document is shown.
    void updateStartText();
    // Puts the document view or the start text in front, the keyboard's focus going with it.
    void bringToFront(QWidget* shown);
    // A passing message in the status bar: where the export went, with a button that opens its
    // folder.
    void showExported(const QString& path);
    void openExportFolder();
    // The first window fits the screen's available area, whatever its scale.
    void fitToScreen();
    void exitProgram();
    void sendSelected();
    void showAbout();
    void saveAsPdf();
    void print();
    void printPreview();
    // The document actions (find, zoom, print, PDF) work only while a document is shown.
    void updateDocumentActions();
    // Zoom in percent of the document's own size, 50 to 300; it stays for the run.
    void setZoom(int percent);
    // Filters the tree by the search field: a document stays when every typed word starts a
    // word of its caption or its text; a category when its caption matches or one of its
    // documents does. No words brings back the tree as it was.
    void applySearch(const QString& query);
    // The document number shown in the view, 0 when none is.
    int shownNumber() const;
    // Whether leaving may go on: with filled-in text not exported since it changed, the user is
    // asked once.
    bool confirmLeaving();
    void setFillPanelShown(bool shown);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets the tree's column as wide as the categories' widest caption, or widens it to the
    // documents' widest.
    void fitTreeColumn(bool documents);
    // What start-up leaves until the window's first frame is out: the documents' captions
    // measured, and the About box built unless one was given.
    void afterFirstFrame();
    // The About box: the one given, or the window's own, built when first needed.
    AboutDialog& aboutDialog();
    // Writes the start text into its view, once.
    void showStartText();
    // Draws a document off the screen, so that its faces are loaded before a click needs them.
    void warmDocumentFaces();

    handling::Shell& m_shell;
    handling::Sender m_sender;
    AboutDialog* m_aboutDialog;
    std::unique_ptr<AboutDialog> m_ownAboutDialog;
    FirstScreen m_firstScreen;
    bool m_centred = false;
    QList<QIcon> m_treeImages;
    QList<QIcon> m_toolBarImages;
    QList<QTreeWidgetItem*> m_items; // by absolute index

    QAction* m_exitAction = nullptr;
    QAction* m_sendAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_saveAsPdfAction = nullptr;
    QAction* m_printPreviewAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_searchAction = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_findNextAction = nullptr;
    QAction* m_findPreviousAction = nullptr;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QAction* m_zoomResetAction = nullptr;
    QAction* m_fillAction = nullptr;
    int m_zoom = 100;
    QToolBar* m_toolBar = nullptr;
    QFrame* m_treePanel = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTabWidget* m_pages = nullptr;
    QTextEdit* m_documentView = nullptr;
    QTextBrowser* m_startText = nullptr;
    QStackedLayout* m_viewStack = nullptr;
    QLabel* m_exportMessage = nullptr;
    QPushButton* m_openFolderButton = nullptr;
    QTimer* m_exportMessageTimer = nullptr;
    QString m_exportFolder;
    FindBar* m_findBar = nullptr;
    FillPanel* m_fillPanel = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_leaving = false; // the user agreed to leave
    QPoint m_pressedAt;     // where the mouse was pressed in the view
    QLineEdit* m_searchField = nullptr;
    QLabel* m_searchCount = nullptr;
    std::optional<search::Index> m_index;
    bool m_searching = false;
    QList<bool> m_expandedBeforeSearch; // by category
    // The document a search ranks first: the first whose caption matches, else the first
    // whose text does; Enter or Down in the search field selects it.
    QTreeWidgetItem* m_bestMatch = nullptr;
    std::vector<std::vector<QString>> m_captionWords; // by absolute index, on the first search
    const std::vector<QString>& captionWords(const QTreeWidgetItem* item);

    documents::WorkFileWriter m_workFile; // last: its worker stops before the rest goes
};

} // namespace ui
