#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>

namespace ui {

// Gives `field` its clear button, named for screen readers: Qt's own button has a picture only.
inline void addClearButton(QLineEdit* field)
{
    field->setClearButtonEnabled(true);
    if (auto* clear = field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setText(QCoreApplication::translate("ui::Field", "Clear"));
}

} // namespace ui
