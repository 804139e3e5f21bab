#include "mainwindow.h"

#include "about.h"
#include "catalogue.h"
#include "documentstore.h"
#include "errorbox.h"
#include "fonts.h"
#include "shell.h"
#include "showing.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace ui {
namespace {

constexpr int ClientWidth = 951;
constexpr int ClientHeight = 650;
constexpr int PanelWidth = 225;
constexpr int AbsoluteIndexRole = Qt::UserRole;

QList<QIcon> loadImageList(const QString& prefix, int count)
{
    QList<QIcon> images;
    for (int i = 0; i < count; ++i)
        images.append(QIcon(QStringLiteral(":/icons/%1-%2.png").arg(prefix).arg(i)));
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

TForm1::TForm1(handling::Shell& shell, TAboutBox* aboutBox, QWidget* parent)
    : QMainWindow(parent), m_shell(shell), m_sender(shell), m_aboutBox(aboutBox),
      m_imageList1(loadImageList(QStringLiteral("list1"), 8)),
      m_imageList2(loadImageList(QStringLiteral("list2"), 7))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Образцы исковых заявлений"));
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/app-%1.png").arg(size));
    setWindowIcon(icon);
    setFont(uiFont(QStringLiteral("Times New Roman"), 8));

    buildMenu();
    buildToolBar();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setFixedWidth(PanelWidth);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    buildTree();
    panelLayout->addWidget(TreeView1);
    layout->addWidget(Panel1);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* sheetLayout = new QHBoxLayout(TabSheet1);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QTextEdit(TabSheet1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    // Text that carries no font of its own is shown in the view's font.
    RichEdit1->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8));
    sheetLayout->addWidget(RichEdit1);
    PageControl1->addTab(TabSheet1, QString());
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    // The desktop may refuse an open request a moment after it was made.
    m_shell.setLateRefusalHandler(
        [this](const QString& path) { showError(this, handling::cannotOpenMessage(path)); });

    documents::PrepareWorkFolder();
    RichEdit1->clear();

    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

void TForm1::buildMenu()
{
    // No shortcuts and no access letters: the menu texts stand as they are.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    Find1 = file->addAction(QStringLiteral("Exit"), this, &TForm1::Find1Click);
    Find1->setObjectName(QStringLiteral("Find1"));
    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    SendtoWord1 = tools->addAction(QStringLiteral("Send to Word"), this, &TForm1::SendtoWord1Click);
    SendtoWord1->setObjectName(QStringLiteral("SendtoWord1"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    About1 = help->addAction(QStringLiteral("About"), this, &TForm1::About1Click);
    About1->setObjectName(QStringLiteral("About1"));
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
}

void TForm1::buildToolBar()
{
    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    auto button = [this](const QString& name, int image) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setFixedSize(39, 38);
        b->setIconSize(QSize(32, 32));
        b->setIcon(m_imageList2.value(image));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        return b;
    };
    ToolBar1->addWidget(separator(QStringLiteral("ToolButton4"), ToolBar1));
    ToolButton5 = button(QStringLiteral("ToolButton5"), 4);
    ToolButton5->setAccessibleName(QStringLiteral("Send to Word"));
    connect(ToolButton5, &QToolButton::clicked, this, &TForm1::ToolButton5Click);
    ToolBar1->addWidget(ToolButton5);
    ToolBar1->addWidget(separator(QStringLiteral("ToolButton6"), ToolBar1));
    ToolButton7 = button(QStringLiteral("ToolButton7"), 5);
    ToolButton7->setAccessibleName(QStringLiteral("About"));
    connect(ToolButton7, &QToolButton::clicked, this, &TForm1::ToolButton7Click);
    ToolBar1->addWidget(ToolButton7);
}

void TForm1::buildTree()
{
    TreeView1 = new QTreeWidget(Panel1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setFont(uiFont(QStringLiteral("Times New Roman"), 11));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setIconSize(QSize(16, 16));
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setFrameShape(QFrame::NoFrame);
    TreeView1->setUniformRowHeights(true);
    // Long captions are shown whole: the column grows to the widest one and the tree scrolls
    // sideways instead of cutting captions short.
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // A category shows one picture collapsed, another when selected and a third when expanded;
    // the view picks among them by the icon's mode (selected) and state (on while expanded).
    QIcon categoryIcon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
        const int closed = mode == QIcon::Selected ? 2 : 3;
        categoryIcon.addPixmap(m_imageList1.value(closed).pixmap(16, 16), mode, QIcon::Off);
        categoryIcon.addPixmap(m_imageList1.value(0).pixmap(16, 16), mode, QIcon::On);
    }
    const QIcon documentIcon = m_imageList1.value(0);

    QTreeWidgetItem* category = nullptr;
    const auto nodes = catalogue::nodes();
    m_items.reserve(catalogue::NodeCount);
    for (int index = 0; index < int(nodes.size()); ++index) {
        const catalogue::Node& node = nodes[index];
        QTreeWidgetItem* item = nullptr;
        if (node.kind == catalogue::Kind::Category) {
            item = category = new QTreeWidgetItem(TreeView1);
            item->setIcon(0, categoryIcon);
        } else {
            item = new QTreeWidgetItem(category);
            item->setIcon(0, documentIcon);
        }
        item->setText(0, node.captionView().toString());
        item->setToolTip(0, item->text(0));
        item->setData(0, AbsoluteIndexRole, index);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_items.append(item);
    }
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, &TForm1::TreeView1Change);
}

TForm1::~TForm1()
{
    m_shell.setLateRefusalHandler({});
}

int TForm1::selectedAbsoluteIndex() const
{
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return -1;
    return selected.first()->data(0, AbsoluteIndexRole).toInt();
}

QTreeWidgetItem* TForm1::itemAt(int absoluteIndex) const
{
    return m_items.value(absoluteIndex);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::TreeView1Change()
{
    m_sender.selectionChanged();
    guarded(this, [this] { handling::ShowNode(selectedAbsoluteIndex(), *RichEdit1->document()); });
}

void TForm1::Find1Click()
{
    documents::DiscardWorkFile();
    close();
}

void TForm1::sendSelected()
{
    guarded(this, [this] { m_sender.Send(selectedAbsoluteIndex()); });
}

void TForm1::SendtoWord1Click()
{
    sendSelected();
}

void TForm1::ToolButton5Click()
{
    sendSelected();
}

void TForm1::showAbout()
{
    if (m_aboutBox)
        m_aboutBox->exec();
}

void TForm1::About1Click()
{
    showAbout();
}

void TForm1::ToolButton7Click()
{
    showAbout();
}

} // namespace ui
