#pragma once

#include <functional>

class QApplication;

namespace ui {

class MainWindow;

// Everything the program does once the application object exists: it names the application,
// speaks the system's language where it can (installTranslations), clears the working folder of
// an earlier run's working file, builds the About box and the main window, shows the window and
// runs the message loop.
// `beforeShow` lets a caller watch the window before it is first shown. A start-up that fails is
// shown in the error box and returns 1; otherwise the message loop's result is returned.
int runProgram(QApplication& application, const std::function<void(MainWindow&)>& beforeShow = {});

} // namespace ui
