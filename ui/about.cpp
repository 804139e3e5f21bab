#include "ui/about.h"

#include "ui/fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(298, 213);
    setModal(true);

    // A lowered outer bevel around a raised inner one.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setGeometry(8, 8, 281, 161);
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* inner = new QFrame(m_panel);
    inner->setGeometry(1, 1, 279, 159);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* programIcon = new QLabel(m_panel);
    programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon->setGeometry(8, 8, 65, 57);
    programIcon->setPixmap(QPixmap(QStringLiteral(":/icons/app-256.png")));
    programIcon->setScaledContents(true);

    label(QStringLiteral("ProductName"), QStringLiteral("Product Name"), 88, 16);
    label(QStringLiteral("Label1"), QStringLiteral("Образцы исковых заявлений"), 168, 16, true);
    label(QStringLiteral("Version"), QStringLiteral("Version"), 88, 40);
    label(QStringLiteral("Label2"), QStringLiteral("1.0"), 136, 40);
    label(QStringLiteral("Copyright"), QStringLiteral("Copyright"), 8, 80);
    label(QStringLiteral("Label3"), QStringLiteral("© 2026 Мирвал"), 64, 80);
    label(QStringLiteral("Comments"), QStringLiteral("Comments"), 8, 104, true);
    label(QStringLiteral("Label4"),
          QStringLiteral("150 образцов документов для суда на казахском языке"), 64, 104, true);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(111, 180, 75, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* AboutDialog::label(const QString& name, const QString& text, int x, int y, bool wraps)
{
    auto* l = new QLabel(text, m_panel);
    l->setObjectName(name);
    l->move(x, y);
    // A label sizes itself to its text; one that wraps takes the width left on the panel and as
    // many lines as its text needs there.
    if (wraps) {
        const int width = m_panel->width() - x - 8;
        l->setWordWrap(true);
        l->resize(width, l->heightForWidth(width));
    } else {
        l->adjustSize();
    }
    return l;
}

} // namespace ui
