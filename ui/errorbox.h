#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Shows the application's standard error box: the message, an OK button, the application's title.
void showError(QWidget* parent, const QString& message);
// The same box with the weight of information: what the user asked cannot be done as things are.
void showNotice(QWidget* parent, const QString& message);

// The one boundary where errors from a handler stop: Qt lets no exception cross its event loop,
// so every handler runs through this, and the program goes on once the box is closed. A
// documents::Slip is shown as a notice, anything else as an error.
void guarded(QWidget* parent, const std::function<void()>& handler);

} // namespace ui
