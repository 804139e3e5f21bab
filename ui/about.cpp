#include "ui/about.h"

#include "ui/fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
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
    programIcon->setAccessibleName(tr("The program's icon"));

    // Each value stands at its place, or after its caption where a translation makes that longer.
    const auto after = [](const QLabel* caption, int x) {
        return std::max(x, caption->x() +
                               caption->fontMetrics().horizontalAdvance(caption->text()) + 4);
    };
    const QLabel* product = label(QStringLiteral("ProductName"), tr("Product Name"), 88, 16);
    label(QStringLiteral("Label1"), tr("Образцы исковых заявлений"), after(product, 168), 16, true);
    const QLabel* version = label(QStringLiteral("Version"), tr("Version"), 88, 40);
    label(QStringLiteral("Label2"), QStringLiteral("1.0"), after(version, 136), 40);
    const QLabel* copyright = label(QStringLiteral("Copyright"), tr("Copyright"), 8, 80);
    label(QStringLiteral("Label3"), QStringLiteral("© 2026 Мирвал"), after(copyright, 64), 80);
    const QLabel* comments = label(QStringLiteral("Comments"), tr("Comments"), 8, 104, true);
    label(QStringLiteral("Label4"), tr("150 образцов документов для суда на казахском языке"),
          after(comments, 64), 104, true);

    m_okButton = new QPushButton(tr("OK"), this);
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
