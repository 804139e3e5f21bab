#include "about.h"

#include "fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ui {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(298, 213);
    setModal(true);

    // A lowered outer bevel around a raised inner one.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 161);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* inner = new QFrame(Panel1);
    inner->setGeometry(1, 1, 279, 159);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/icons/app-256.png")));
    ProgramIcon->setScaledContents(true);

    label(QStringLiteral("ProductName"), QStringLiteral("Product Name"), 88, 16);
    label(QStringLiteral("Label1"), QStringLiteral("Образцы исковых заявлений"), 168, 16, true);
    label(QStringLiteral("Version"), QStringLiteral("Version"), 88, 40);
    label(QStringLiteral("Label2"), QStringLiteral("1.0"), 136, 40);
    label(QStringLiteral("Copyright"), QStringLiteral("Copyright"), 8, 80);
    label(QStringLiteral("Label3"), QStringLiteral("© 2026 Мирвал"), 64, 80);
    label(QStringLiteral("Comments"), QStringLiteral("Comments"), 8, 104, true);
    label(QStringLiteral("Label4"),
          QStringLiteral("150 образцов документов для суда на казахском языке"), 64, 104, true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

QLabel* TAboutBox::label(const QString& name, const QString& text, int x, int y, bool wraps)
{
    auto* l = new QLabel(text, Panel1);
    l->setObjectName(name);
    l->move(x, y);
    // A label sizes itself to its text; one that wraps takes the width left on the panel and as
    // many lines as its text needs there.
    if (wraps) {
        const int width = Panel1->width() - x - 8;
        l->setWordWrap(true);
        l->resize(width, l->heightForWidth(width));
    } else {
        l->adjustSize();
    }
    return l;
}

void TAboutBox::OKButtonClick()
{
    accept();
}

} // namespace ui
