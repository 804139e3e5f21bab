#include "ui/mainwindow.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "handling/paging.h"
#include "handling/shell.h"
#include "handling/showing.h"
#include "search/index.h"
#include "ui/about.h"
#include "ui/captiondelegate.h"
#include "ui/clearbutton.h"
#include "ui/errorbox.h"
#include "ui/fillpanel.h"
#include "ui/findbar.h"
#include "ui/fonts.h"
#include "ui/starttext.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr int ClientWidth = 951;
constexpr int ClientHeight = 650;
constexpr int PanelWidth = 225;
constexpr int FillPanelWidth = 300;
constexpr int FillPanelNarrowest = 220;
// Below this the addressee block's column, in the right half of the page, gets too narrow.
constexpr int ViewNarrowest = 500;
constexpr int AbsoluteIndexRole = Qt::UserRole;
constexpr int ZoomStep = 10;
constexpr int MinimumZoom = 50;
constexpr int MaximumZoom = 300;
// How long the message of where an export went stays in the status bar.
constexpr int ExportMessageMs = 30000;

QList<QIcon> loadImageList(const QString& prefix, int count)
{
    QList<QIcon> images;
    for (int i = 0; i < count; ++i)
        images.append(picture(QStringLiteral("%1-%2").arg(prefix).arg(i)));
    return images;
}

QWidget* separator(const QString& name, QWidget* parent)
{
    auto* gap = new QWidget(parent);
    gap->setObjectName(name);
    gap->setFixedWidth(8);
    return gap;
}

} // namespace

MainWindow::MainWindow(handling::Shell& shell, AboutDialog* aboutDialog, QWidget* parent)
    : QMainWindow(parent), m_shell(shell), m_sender(shell), m_aboutDialog(aboutDialog),
      m_treeImages(loadImageList(QStringLiteral("list1"), 8)),
      m_toolBarImages(loadImageList(QStringLiteral("list2"), 8)),
      m_workFile([this](const QString& message) {
          // From the writer's thread: the box opens on the window's own.
          QMetaObject::invokeMethod(
              this, [this, message] { showError(this, message); }, Qt::QueuedConnection);
      })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Образцы исковых заявлений"));
    setFont(uiFont(QStringLiteral("Times New Roman"), 8));

    buildActions();
    buildMenu();
    buildToolBar();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_treePanel = new QFrame(central);
    m_treePanel->setObjectName(QStringLiteral("Panel1"));
    m_treePanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_treePanel->setMinimumWidth(PanelWidth / 2);
    auto* panelLayout = new QVBoxLayout(m_treePanel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->setSpacing(1);
    m_searchField = new QLineEdit(m_treePanel);
    m_searchField->setObjectName(QStringLiteral("SearchField"));
    m_searchField->setPlaceholderText(tr("Search documents"));
    m_searchField->setAccessibleName(tr("Search documents"));
    addClearButton(m_searchField);
    m_searchField->installEventFilter(this);
    connect(m_searchField, &QLineEdit::textChanged, this, &MainWindow::applySearch);
    panelLayout->addWidget(m_searchField);
    m_searchCount = new QLabel(m_treePanel);
    m_searchCount->setObjectName(QStringLiteral("SearchCount"));
    m_searchCount->hide();
    panelLayout->addWidget(m_searchCount);
    buildTree();
    panelLayout->addWidget(m_tree, 1);
    // The panel can be widened to read long captions whole; it starts at its usual width and
    // keeps it when the window is resized (for this run only).
    auto* splitter = m_splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("PanelSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);
    splitter->addWidget(m_treePanel);
    layout->addWidget(splitter, 1);

    m_pages = new QTabWidget(central);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Its one tab has no caption and nothing to choose: no Tab stop.
    m_pages->setFocusPolicy(Qt::NoFocus);
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* sheet = new QWidget(m_pages);
    sheet->setObjectName(QStringLiteral("TabSheet1"));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    m_documentView = new QTextEdit(sheet);
    m_documentView->setObjectName(QStringLiteral("RichEdit1"));
    m_documentView->setReadOnly(true);
    m_documentView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_documentView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_documentView->setLineWrapMode(QTextEdit::WidgetWidth);
    // A caret for the keyboard: the text is read, selected and copied without a mouse, and a
    // screen reader follows the caret.
    m_documentView->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    m_documentView->setAccessibleName(tr("Document"));
    // Text that carries no font of its own is shown in the view's font.
    m_documentView->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8));
    m_startText = new QTextBrowser(sheet);
    m_startText->setObjectName(QStringLiteral("StartText"));
    m_startText->setAccessibleName(tr("Getting started"));
    m_startText->setOpenLinks(false);
    m_startText->setFont(uiFont(QStringLiteral("MS Sans Serif"), 11));
    m_startText->document()->setDocumentMargin(16);
    // Its text is written in when the window is first exposed (see eventFilter).
    m_viewStack = new QStackedLayout;
    m_viewStack->addWidget(m_documentView);
    m_viewStack->addWidget(m_startText);
    sheetLayout->addLayout(m_viewStack, 1);
    m_findBar = new FindBar(m_documentView, sheet);
    sheetLayout->addWidget(m_findBar);
    m_pages->addTab(sheet, QString());
    m_pages->tabBar()->setAccessibleTabName(0, tr("Document"));
    splitter->addWidget(m_pages);
    m_fillPanel = new FillPanel(m_documentView, splitter);
    m_fillPanel->setMinimumWidth(FillPanelWidth / 2);
    m_fillPanel->hide();
    splitter->addWidget(m_fillPanel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({PanelWidth, ClientWidth - PanelWidth, 0});
    setCentralWidget(central);

    m_exportMessage = new QLabel(this);
    m_exportMessage->setObjectName(QStringLiteral("ExportMessage"));
    // A long path is cut short rather than widening the window; the whole of it is its tooltip.
    m_exportMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_exportMessage->setTextFormat(Qt::PlainText);
    m_openFolderButton = new QPushButton(tr("Open Folder"), this);
    m_openFolderButton->setObjectName(QStringLiteral("OpenFolder"));
    connect(m_openFolderButton, &QPushButton::clicked, this, &MainWindow::openExportFolder);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(m_exportMessage, 1);
    statusBar()->addWidget(m_openFolderButton);
    m_exportMessage->hide();
    m_openFolderButton->hide();
    m_exportMessageTimer = new QTimer(this);
    m_exportMessageTimer->setObjectName(QStringLiteral("ExportMessageTimer"));
    m_exportMessageTimer->setSingleShot(true);
    m_exportMessageTimer->setInterval(ExportMessageMs);
    connect(m_exportMessageTimer, &QTimer::timeout, this, [this] {
        m_exportMessage->hide();
        m_openFolderButton->hide();
    });

    // The desktop may refuse an open request a moment after it was made.
    m_shell.setLateRefusalHandler([this](const QString& path) {
        showError(this, QFileInfo(path).isDir() ? handling::cannotOpenFolderMessage(path)
                                                : handling::cannotOpenMessage(path));
    });

    m_documentView->clear();
    // Filling in edits the view's text; no one undoes that in a read-only view.
    m_documentView->document()->setUndoRedoEnabled(false);
    m_documentView->viewport()->installEventFilter(this);
    updateDocumentActions();
    updateStartText();

    // Menus open from the keyboard: F10 opens the first, as on the free desktops; Alt alone
    // goes to the menu bar where the style has it so.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });

    resize(ClientWidth,
           ClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void MainWindow::buildActions()
{
    // The first three commands have no shortcuts and no access letters: their menu texts stand
    // as they are.
    m_exitAction = new QAction(tr("Exit"), this);
    m_exitAction->setObjectName(QStringLiteral("Find1"));
    connect(m_exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
    m_sendAction = new QAction(tr("Send to Word"), this);
    m_sendAction->setObjectName(QStringLiteral("SendtoWord1"));
    connect(m_sendAction, &QAction::triggered, this, &MainWindow::sendSelected);
    m_aboutAction = new QAction(tr("About"), this);
    m_aboutAction->setObjectName(QStringLiteral("About1"));
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    m_saveAsPdfAction = new QAction(tr("Save as PDF..."), this);
    m_saveAsPdfAction->setObjectName(QStringLiteral("SaveAsPdf"));
    m_saveAsPdfAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(m_saveAsPdfAction, &QAction::triggered, this, &MainWindow::saveAsPdf);
    m_printPreviewAction = new QAction(tr("Print Preview"), this);
    m_printPreviewAction->setObjectName(QStringLiteral("PrintPreview"));
    connect(m_printPreviewAction, &QAction::triggered, this, &MainWindow::printPreview);
    m_printAction = new QAction(tr("Print..."), this);
    m_printAction->setObjectName(QStringLiteral("Print"));
    m_printAction->setShortcut(QKeySequence::Print);
    connect(m_printAction, &QAction::triggered, this, &MainWindow::print);

    m_searchAction = new QAction(tr("Search Documents"), this);
    m_searchAction->setObjectName(QStringLiteral("SearchDocuments"));
    m_searchAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(m_searchAction, &QAction::triggered, this, [this] {
        m_searchField->setFocus();
        m_searchField->selectAll();
    });
    m_findAction = new QAction(tr("Find..."), this);
    m_findAction->setObjectName(QStringLiteral("Find"));
    m_findAction->setShortcut(QKeySequence::Find);
    connect(m_findAction, &QAction::triggered, this, [this] { m_findBar->open(); });
    m_findNextAction = new QAction(tr("Find Next"), this);
    m_findNextAction->setObjectName(QStringLiteral("FindNextAction"));
    m_findNextAction->setShortcut(QKeySequence(Qt::Key_F3));
    connect(m_findNextAction, &QAction::triggered, this, [this] {
        if (!m_findBar->isVisible())
            m_findBar->open();
        m_findBar->next();
    });
    m_findPreviousAction = new QAction(tr("Find Previous"), this);
    m_findPreviousAction->setObjectName(QStringLiteral("FindPreviousAction"));
    m_findPreviousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(m_findPreviousAction, &QAction::triggered, this, [this] {
        if (!m_findBar->isVisible())
            m_findBar->open();
        m_findBar->previous();
    });

    m_zoomInAction = new QAction(tr("Zoom In"), this);
    m_zoomInAction->setObjectName(QStringLiteral("ZoomIn"));
    m_zoomInAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(m_zoomInAction, &QAction::triggered, this, [this] { setZoom(m_zoom + ZoomStep); });
    m_zoomOutAction = new QAction(tr("Zoom Out"), this);
    m_zoomOutAction->setObjectName(QStringLiteral("ZoomOut"));
    m_zoomOutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(m_zoomOutAction, &QAction::triggered, this, [this] { setZoom(m_zoom - ZoomStep); });
    m_zoomResetAction = new QAction(tr("Actual Size"), this);
    m_zoomResetAction->setObjectName(QStringLiteral("ZoomReset"));
    m_zoomResetAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(m_zoomResetAction, &QAction::triggered, this, [this] { setZoom(100); });

    m_fillAction = new QAction(tr("Fill In Blanks"), this);
    m_fillAction->setObjectName(QStringLiteral("FillIn"));
    m_fillAction->setShortcut(QKeySequence(Qt::Key_F6));
    m_fillAction->setCheckable(true);
    connect(m_fillAction, &QAction::toggled, this, &MainWindow::setFillPanelShown);
}

void MainWindow::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuBar()->addMenu(tr("File"));
    file->addActions({m_saveAsPdfAction, m_printPreviewAction, m_printAction});
    file->addSeparator();
    file->addAction(m_exitAction);
    QMenu* view = menuBar()->addMenu(tr("View"));
    view->addAction(m_searchAction);
    view->addActions({m_findAction, m_findNextAction, m_findPreviousAction});
    view->addSeparator();
    view->addActions({m_zoomInAction, m_zoomOutAction, m_zoomResetAction});
    view->addSeparator();
    view->addAction(m_fillAction);
    menuBar()->addMenu(tr("Tools"))->addAction(m_sendAction);
    menuBar()->addMenu(tr("Help"))->addAction(m_aboutAction);
}

// A toolbar button that triggers `action`. It is a plain button rather than the action's own
// tool button, which would take the action's text as a tooltip: the toolbar shows pictures only.
QToolButton* MainWindow::addToolButton(const QString& name, QAction* action, int image)
{
    auto* button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setFixedSize(39, 38);
    button->setIconSize(QSize(32, 32));
    button->setIcon(m_toolBarImages.value(image));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setAccessibleName(action->text());
    button->setEnabled(action->isEnabled());
    if (action->isCheckable()) {
        button->setCheckable(true);
        connect(action, &QAction::toggled, button, &QToolButton::setChecked);
    }
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    m_toolBar->addWidget(button);
    return button;
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->toggleViewAction()->setVisible(false);
    // The button that shows the commands a narrow window has no room for.
    if (auto* more = m_toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More commands"));
    setContextMenuPolicy(Qt::NoContextMenu);

    m_toolBar->addWidget(separator(QStringLiteral("ToolButton4"), m_toolBar));
    addToolButton(QStringLiteral("ToolButton5"), m_sendAction, 4);
    m_toolBar->addWidget(separator(QStringLiteral("ToolButton6"), m_toolBar));
    addToolButton(QStringLiteral("ToolButton7"), m_aboutAction, 5);
    m_toolBar->addWidget(separator(QStringLiteral("FillInSeparator"), m_toolBar));
    addToolButton(QStringLiteral("FillInButton"), m_fillAction, 7)
        ->setToolTip(tr("Fill in the blanks (F6)"));
}

void MainWindow::buildTree()
{
    m_tree = new QTreeWidget(m_treePanel);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setAccessibleName(tr("Samples"));
    // The header is hidden before the font is set: a shown header would measure its
    // captions in the bold face too.
    m_tree->setHeaderHidden(true);
    m_tree->setFont(uiFont(QStringLiteral("Times New Roman"), 11));
    m_tree->setIndentation(19);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(new CaptionDelegate(m_tree));
    // Long captions are shown whole: the column is as wide as the widest one and the tree
    // scrolls sideways instead of cutting captions short. The width is set once: measured
    // again for every change, as the header would, it costs more than a search keystroke.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Each kind of node has its pictures in the catalogue: collapsed, selected and expanded. The
    // view picks among them by the icon's mode (selected) and state (on while expanded).
    const auto iconFor = [this](const catalogue::Node& node) {
        const auto image = [this](int index) { return m_treeImages.value(index).pixmap(16, 16); };
        QIcon icon;
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
            icon.addPixmap(
                image(mode == QIcon::Selected ? node.selectedImageIndex() : node.imageIndex()),
                mode, QIcon::Off);
            icon.addPixmap(image(node.expandedImageIndex()), mode, QIcon::On);
        }
        return icon;
    };
    QIcon categoryIcon;
    QIcon documentIcon;

    QTreeWidgetItem* category = nullptr;
    const auto nodes = catalogue::nodes();
    m_items.reserve(catalogue::NodeCount);
    for (int index = 0; index < int(nodes.size()); ++index) {
        const catalogue::Node& node = nodes[index];
        QTreeWidgetItem* item = nullptr;
        if (node.kind == catalogue::Kind::Category) {
            item = category = new QTreeWidgetItem(m_tree);
            if (categoryIcon.isNull())
                categoryIcon = iconFor(node);
            item->setIcon(0, categoryIcon);
        } else {
            item = new QTreeWidgetItem(category);
            if (documentIcon.isNull())
                documentIcon = iconFor(node);
            item->setIcon(0, documentIcon);
        }
        item->setText(0, node.captionView().toString());
        item->setToolTip(0, item->text(0));
        item->setData(0, AbsoluteIndexRole, index);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_items.append(item);
    }
    // The categories are all the first frame shows; the documents' captions are measured after it.
    fitTreeColumn(false);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &MainWindow::onSelectionChanged);
}

MainWindow::~MainWindow()
{
    m_shell.setLateRefusalHandler({});
}

int MainWindow::selectedAbsoluteIndex() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return -1;
    return selected.first()->data(0, AbsoluteIndexRole).toInt();
}

QTreeWidgetItem* MainWindow::itemAt(int absoluteIndex) const
{
    return m_items.value(absoluteIndex);
}

void MainWindow::fitTreeColumn(bool documents)
{
    // The widest caption, at its depth, past its icon, with the style's margins on both sides.
    const QFontMetrics metrics(m_tree->font());
    const int margins =
        4 * (m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1);
    // The documents' widen what the categories' set.
    int width = documents ? m_tree->header()->sectionSize(0) - 4 : 0;
    for (const QTreeWidgetItem* item : std::as_const(m_items)) {
        if ((item->parent() != nullptr) != documents)
            continue;
        const int depth = item->parent() ? 2 : 1;
        width = std::max(width, depth * m_tree->indentation() + m_tree->iconSize().width() +
                                    margins + metrics.horizontalAdvance(item->text(0)));
    }
    m_tree->header()->resizeSection(0, width + 4); // the style rounds text widths up
}

void MainWindow::showStartText()
{
    if (m_startText->document()->isEmpty())
        m_startText->setHtml(startText());
}

void MainWindow::warmDocumentFaces()
{
    // The catalogue's first document carries the faces, sizes and weights the others use.
    std::unique_ptr<QTextDocument> sample;
    try {
        sample = handling::DocumentForPages(1);
    } catch (const documents::Error&) {
        return; // not held: its click will say so
    }
    if (!sample)
        return;
    const QSize size = m_documentView->viewport()->size();
    sample->setPageSize(QSizeF(size.width(), -1));
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    sample->drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
}

void MainWindow::afterFirstFrame()
{
    showStartText(); // where no expose came first
    // The documents' faces are loaded, and their letters drawn once, before the first click
    // needs them: the first document shown waits for them otherwise.
    warmDocumentFaces();
    fitTreeColumn(true);
    (void)aboutDialog();
}

AboutDialog& MainWindow::aboutDialog()
{
    if (!m_aboutDialog) {
        m_ownAboutDialog = std::make_unique<AboutDialog>();
        m_aboutDialog = m_ownAboutDialog.get();
    }
    return *m_aboutDialog;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    // What the first frame does not show waits until it is out: the window's native handle
    // reports it exposed, then it paints, then comes the event loop's next turn.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    else
        QMetaObject::invokeMethod(this, &MainWindow::afterFirstFrame, Qt::QueuedConnection);
    fitToScreen();
    // Again once the desktop has framed the window: its frame is known only then.
    QMetaObject::invokeMethod(this, &MainWindow::fitToScreen, Qt::QueuedConnection);
    // The keyboard starts in the catalogue, on its first category, which nothing selects yet.
    if (!m_tree->currentItem() && m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    m_tree->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::fitToScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame the desktop puts around the window, and at least a title bar's worth while
    // the desktop has not told it yet.
    const QMargins known(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    const QMargins frame(std::max(known.left(), 4), std::max(known.top(), 32),
                         std::max(known.right(), 4), std::max(known.bottom(), 4));
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    if (width() > room.width() || height() > room.height())
        resize(std::max(std::min(width(), room.width()), minimumSizeHint().width()),
               std::max(std::min(height(), room.height()), minimumSizeHint().height()));
    QRect placed(QPoint(), size().grownBy(frame));
    placed.moveCenter(available.center());
    // Never above or left of the available area: the title bar and the menu stay in reach.
    placed.moveTopLeft(
        QPoint(std::max(placed.left(), available.left()), std::max(placed.top(), available.top())));
    move(placed.topLeft());
}

void MainWindow::onSelectionChanged()
{
    m_sender.selectionChanged();
    // The text read in pushes the caret to its end; it goes back to the top, so that the view
    // shows the document from its beginning, before the read's changes reach the layout. Moved
    // afterwards, it would have the whole document laid out for the place it leaves; this way
    // the first page is laid out for the paint and the rest in idle time.
    // The view comes to the front first, so that the text is laid out at the width it is shown
    // at: a view behind the start text has the size it had when it was last in front (none at
    // all before the first document).
    if (catalogue::DocumentNumberAt(selectedAbsoluteIndex()) > 0)
        bringToFront(m_documentView);
    QTextCursor oneChange(m_documentView->document());
    oneChange.beginEditBlock();
    guarded(this, [this] {
        handling::ShowNode(selectedAbsoluteIndex(), *m_documentView->document(), m_workFile,
                           m_zoom / 100.0);
    });
    m_documentView->moveCursor(QTextCursor::Start);
    // The first screen is laid out for the paint, the rest just after it.
    if (shownNumber() > 0)
        m_firstScreen.hideBelow(*m_documentView);
    oneChange.endEditBlock();
    m_fillPanel->showDocument(shownNumber());
    updateDocumentActions();
    updateStartText();
    // A document found by a search shows where it matched; F3 steps through the places.
    if (m_searching && m_findAction->isEnabled())
        m_findBar->showSearch(m_searchField->text());
    else
        m_findBar->refresh();
}

void MainWindow::updateStartText()
{
    bringToFront(shownNumber() > 0 ? static_cast<QWidget*>(m_documentView) : m_startText);
}

void MainWindow::bringToFront(QWidget* shown)
{
    if (m_viewStack->currentWidget() == shown)
        return;
    const bool focused = m_viewStack->currentWidget()->hasFocus();
    m_viewStack->setCurrentWidget(shown);
    if (focused)
        shown->setFocus();
}

void MainWindow::updateDocumentActions()
{
    const bool shown = !m_documentView->document()->isEmpty() &&
                       catalogue::DocumentNumberAt(selectedAbsoluteIndex()) > 0;
    for (QAction* action :
         {m_saveAsPdfAction, m_printPreviewAction, m_printAction, m_findAction, m_findNextAction,
          m_findPreviousAction, m_zoomInAction, m_zoomOutAction, m_zoomResetAction})
        action->setEnabled(shown);
    if (!shown && m_findBar->isVisible())
        m_findBar->closeBar();
}

void MainWindow::setZoom(int percent)
{
    percent = std::clamp(percent, MinimumZoom, MaximumZoom);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    // The same place of the document stays in sight.
    QScrollBar* bar = m_documentView->verticalScrollBar();
    const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
    guarded(this, [this] {
        handling::RezoomNode(selectedAbsoluteIndex(), *m_documentView->document(), m_zoom / 100.0);
    });
    // The whole document laid out, so that the scroll bar's range, and the place kept, are exact.
    (void)m_documentView->document()->documentLayout()->documentSize();
    m_documentView->moveCursor(QTextCursor::Start);
    m_fillPanel->showDocument(shownNumber()); // the same text read again: its fills with it
    m_findBar->refresh(true);                 // the same text read again: its highlights with it
    bar->setValue(int(std::lround(at * bar->maximum())));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // The start text is written in just before the first paint, and so laid out once, at the
        // size it is shown at: written in earlier, it was laid out again for each size the
        // window passed through while it was set up.
        showStartText();
        QTimer::singleShot(0, this, &MainWindow::afterFirstFrame);
        return false;
    }
    // Esc in the search field empties it: the whole tree comes back. Enter or Down goes to the
    // document the search ranks first.
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            m_searchField->clear();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) && m_searching &&
            m_bestMatch) {
            m_tree->setCurrentItem(m_bestMatch);
            m_tree->scrollToItem(m_bestMatch);
            m_tree->setFocus();
            return true;
        }
    }
    // Ctrl+wheel zooms as the keys do, instead of the view's own font zoom.
    if (m_documentView && watched == m_documentView->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0)
                setZoom(m_zoom + steps * ZoomStep);
            return true;
        }
    }
    // A click on a blank in the view goes to its field, while the panel is shown; a drag that
    // selects text does not.
    if (m_documentView && watched == m_documentView->viewport() && m_fillPanel->isVisible() &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressedAt = point;
        } else if (mouse->button() == Qt::LeftButton &&
                   (point - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
            const QPoint at = point + QPoint(m_documentView->horizontalScrollBar()->value(),
                                             m_documentView->verticalScrollBar()->value());
            const int position =
                m_documentView->document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
            // After the view has done with the click, which would take the focus back.
            if (position >= 0) {
                QMetaObject::invokeMethod(
                    m_fillPanel, [this, position] { m_fillPanel->focusBlankAt(position); },
                    Qt::QueuedConnection);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The folded words of a node's caption, found once for every search to come.
const std::vector<QString>& MainWindow::captionWords(const QTreeWidgetItem* item)
{
    if (m_captionWords.empty()) {
        m_captionWords.reserve(std::size_t(m_items.size()));
        for (const QTreeWidgetItem* node : std::as_const(m_items))
            m_captionWords.push_back(search::wordsOf(node->text(0)));
    }
    return m_captionWords[std::size_t(item->data(0, AbsoluteIndexRole).toInt())];
}

int MainWindow::shownNumber() const
{
    const int number = catalogue::DocumentNumberAt(selectedAbsoluteIndex());
    return number > 0 && !m_documentView->document()->isEmpty() ? number : 0;
}

void MainWindow::setFillPanelShown(bool shown)
{
    if (shown == m_fillPanel->isVisible())
        return;
    QList<int> sizes = m_splitter->sizes();
    if (shown) {
        m_fillPanel->show();
        const int width =
            std::clamp(sizes.value(1) - ViewNarrowest, FillPanelNarrowest, FillPanelWidth);
        m_splitter->setSizes({sizes.value(0), sizes.value(1) - width, width});
        m_fillPanel->focusNextEmpty();
    } else {
        // The focus leaves with the panel: back to the tree, where documents are picked.
        const bool hadFocus = m_fillPanel->isAncestorOf(QApplication::focusWidget());
        m_fillPanel->hide();
        if (hadFocus)
            m_tree->setFocus();
    }
}

bool MainWindow::confirmLeaving()
{
    if (m_leaving || !m_fillPanel->hasUnexported())
        return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(), tr("Filled-in text will be lost."),
                    QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("LeavePrompt"));
    box.setInformativeText(
        tr("It was not sent to the word processor, printed or saved as a PDF since it last "
           "changed, and it is not kept when the program ends."));
    box.setDefaultButton(QMessageBox::Cancel);
    m_leaving = box.exec() == QMessageBox::Discard;
    return m_leaving;
}

void MainWindow::applySearch(const QString& query)
{
    const QStringList words = search::queryWords(query);
    // Items change only where their state does, with the tree's updates held meanwhile: the
    // tree measures its captions again for every change it sees.
    m_tree->setUpdatesEnabled(false);
    const auto set = [](QTreeWidgetItem* item, bool hidden, std::optional<bool> expanded) {
        if (item->isHidden() != hidden)
            item->setHidden(hidden);
        if (expanded && item->isExpanded() != *expanded)
            item->setExpanded(*expanded);
    };
    // Documents found by their caption stand out from those found by their text.
    const auto setBold = [](QTreeWidgetItem* item, bool bold) {
        if (item->font(0).bold() != bold) {
            QFont font = item->font(0);
            font.setBold(bold);
            item->setFont(0, font);
        }
    };
    m_bestMatch = nullptr;
    if (words.isEmpty()) {
        if (m_searching) {
            // The tree as it was before the search, the selection kept.
            for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* category = m_tree->topLevelItem(i);
                for (int c = 0; c < category->childCount(); ++c) {
                    set(category->child(c), false, std::nullopt);
                    setBold(category->child(c), false);
                }
                set(category, false, m_expandedBeforeSearch.value(i));
            }
            m_searching = false;
        }
        m_tree->setUpdatesEnabled(true);
        m_searchCount->hide();
        if (m_findBar->showsSearch())
            m_findBar->closeBar();
        return;
    }
    if (!m_searching) {
        m_expandedBeforeSearch.clear();
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            m_expandedBeforeSearch << m_tree->topLevelItem(i)->isExpanded();
        m_searching = true;
    }
    if (!m_index)
        m_index = search::Index::build(); // once, on first use
    int found = 0;
    QTreeWidgetItem* firstByText = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = m_tree->topLevelItem(i);
        // A category whose caption matches keeps all its documents.
        const bool captionMatches = search::everyWordStarts(words, captionWords(category));
        bool any = false;
        for (int c = 0; c < category->childCount(); ++c) {
            QTreeWidgetItem* item = category->child(c);
            const int number =
                catalogue::DocumentNumberAt(item->data(0, AbsoluteIndexRole).toInt());
            const bool byCaption = search::everyWordStarts(words, captionWords(item));
            const bool keep =
                captionMatches || byCaption || m_index->documentMatches(number, words);
            set(item, !keep, std::nullopt);
            setBold(item, byCaption);
            if (byCaption && !m_bestMatch)
                m_bestMatch = item;
            if (keep && !firstByText)
                firstByText = item;
            found += keep ? 1 : 0;
            any = any || keep;
        }
        set(category, !any && !captionMatches, any);
    }
    if (!m_bestMatch)
        m_bestMatch = firstByText;
    m_tree->setUpdatesEnabled(true);
    m_searchCount->setText(found == 0   ? tr("No document matches")
                           : found == 1 ? tr("1 document")
                                        : tr("%n documents", nullptr, found));
    m_searchCount->show();
}

void MainWindow::saveAsPdf()
{
    QFileDialog dialog(this, tr("Save as PDF"));
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the same dialog everywhere
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("PDF documents (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString proposed = handling::proposedPdfPath(selectedAbsoluteIndex());
    dialog.setDirectory(QFileInfo(proposed).path());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    guarded(this, [this, &path] {
        const int number = shownNumber();
        if (const auto pages =
                handling::DocumentForPages(selectedAbsoluteIndex(), m_fillPanel->fills(number))) {
            handling::SavePdf(*pages, path);
            m_fillPanel->markExported(number);
        }
    });
}

void MainWindow::print()
{
    guarded(this, [this] {
        const int number = shownNumber();
        const auto pages =
            handling::DocumentForPages(selectedAbsoluteIndex(), m_fillPanel->fills(number));
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (pages && dialog.exec() == QDialog::Accepted) {
            handling::PaintPages(*pages, printer);
            m_fillPanel->markExported(number);
        }
    });
}

void MainWindow::printPreview()
{
    guarded(this, [this] {
        const auto pages =
            handling::DocumentForPages(selectedAbsoluteIndex(), m_fillPanel->fills(shownNumber()));
        if (!pages)
            return;
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [&pages](QPrinter* target) { handling::PaintPages(*pages, *target); });
        dialog.exec();
    });
}

void MainWindow::waitForWorkFile()
{
    m_workFile.wait();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmLeaving()) {
        event->ignore();
        return;
    }
    // Closing keeps the working file: let the last write land first.
    waitForWorkFile();
    QMainWindow::closeEvent(event);
}

void MainWindow::exitProgram()
{
    if (!confirmLeaving())
        return;
    waitForWorkFile();
    documents::DiscardWorkFile();
    close();
}

void MainWindow::sendSelected()
{
    // The export moves the working file when it holds the selection; let its write land.
    waitForWorkFile();
    guarded(this, [this] {
        const int number = shownNumber();
        const QString exported = m_sender.Send(selectedAbsoluteIndex(), m_fillPanel->fills(number));
        m_fillPanel->markExported(number);
        showExported(exported);
    });
}

void MainWindow::showExported(const QString& path)
{
    const QFileInfo file(path);
    m_exportFolder = file.absolutePath();
    const QString text = tr("Sent to the word processor: \"%1\" in the folder %2")
                             .arg(file.fileName(), QDir::toNativeSeparators(m_exportFolder));
    m_exportMessage->setText(text);
    m_exportMessage->setToolTip(text);
    m_exportMessage->show();
    m_openFolderButton->show();
    m_exportMessageTimer->start();
}

void MainWindow::openExportFolder()
{
    if (!m_exportFolder.isEmpty() && !m_shell.open(m_exportFolder))
        showError(this, handling::cannotOpenFolderMessage(m_exportFolder));
}

void MainWindow::showAbout()
{
    aboutDialog().exec();
}

} // namespace ui
