#include "ui/application.h"

#include "documents/documentstore.h"
#include "handling/shell.h"
#include "ui/about.h"
#include "ui/errorbox.h"
#include "ui/mainwindow.h"
#include "ui/translations.h"

#include <QApplication>
#include <QIcon>

#include <exception>

namespace ui {

int runProgram(QApplication& application, const std::function<void(MainWindow&)>& beforeShow)
{
    QApplication::setApplicationName(QStringLiteral("court-samples"));
    installTranslations();
    // The boxes' title: the main window's own.
    QApplication::setApplicationDisplayName(
        QCoreApplication::translate("ui::MainWindow", "Образцы исковых заявлений"));
    // The desktop matches the program's windows to its desktop entry, and so to the icon and
    // name it shows for them, by the entry's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(COURT_APP_ID));
    // Every window of the program wears its icon: the main window, the About box and the boxes.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/app-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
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
