#include "ui/application.h"

#include "documents/documentstore.h"
#include "handling/shell.h"
#include "ui/about.h"
#include "ui/errorbox.h"
#include "ui/mainwindow.h"

#include <QApplication>

#include <exception>

namespace ui {

int runProgram(QApplication& application, const std::function<void(MainWindow&)>& beforeShow)
{
    QApplication::setApplicationName(QStringLiteral("court-samples"));
    QApplication::setApplicationDisplayName(QStringLiteral("Образцы исковых заявлений"));
    try {
        documents::PrepareWorkFolder();
        handling::DesktopShell shell;
        AboutDialog aboutDialog;
        MainWindow mainWindow(shell, &aboutDialog);
        if (beforeShow)
            beforeShow(mainWindow);
        mainWindow.show();
        return application.exec();
    } catch (const std::exception& error) {
        showError(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(nullptr, QString());
    }
    return 1;
}

} // namespace ui
