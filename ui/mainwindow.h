#pragma once

#include "sending.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>

class QAction;
class QFrame;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace handling {
class Shell;
}

namespace ui {

class TAboutBox;

// The main window: the catalogue tree on the left, the document view on the right, the menu and
// the toolbar above. Components carry the names used throughout the program as object names.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    TForm1(handling::Shell& shell, TAboutBox* aboutBox, QWidget* parent = nullptr);
    ~TForm1() override;

    // The absolute catalogue index of the tree's selected node, -1 when none is selected.
    int selectedAbsoluteIndex() const;
    // The tree item of the node at `absoluteIndex`.
    QTreeWidgetItem* itemAt(int absoluteIndex) const;

    void TreeView1Change();
    void Find1Click();
    void SendtoWord1Click();
    void About1Click();
    void ToolButton5Click();
    void ToolButton7Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildTree();
    void sendSelected();
    void showAbout();

    handling::Shell& m_shell;
    handling::Sender m_sender;
    TAboutBox* m_aboutBox;
    bool m_centred = false;
    QList<QIcon> m_imageList1;
    QList<QIcon> m_imageList2;
    QList<QTreeWidgetItem*> m_items; // by absolute index

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QFrame* Panel1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* SendtoWord1 = nullptr;
    QAction* About1 = nullptr;
};

} // namespace ui
