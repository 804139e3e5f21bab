#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>

namespace ui {

// Gives `field` its clear button, named for screen readers: Qt's own button has a picture only.
inline void addClearButton(QLineEdit* field)
{
    field->setClearButtonEnabled(true);
    if (auto* clear = field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setText(QCoreApplication::translate("ui::Field", "Clear"));
}

// The same for the many fields of one panel: Qt's own button looks its picture up in the
// desktop's icon theme for every field, a disk search each time; here the panel finds the
// picture once and hands it to each field's button, shown while the field holds text.
inline void addClearButton(QLineEdit* field, const QIcon& picture)
{
    auto* clear = field->addAction(picture, QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("ClearField"));
    clear->setText(QCoreApplication::translate("ui::Field", "Clear"));
    clear->setVisible(false);
    QObject::connect(clear, &QAction::triggered, field, &QLineEdit::clear);
    QObject::connect(field, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
}

} // namespace ui
