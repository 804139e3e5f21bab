#include "ui/application.h"

#include "documents/documentstore.h"
#include "handling/shell.h"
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
    // The sizes windows wear; the desktop takes larger ones from the installed icon theme. Each
    // file is decoded as it is added, the largest costing most.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/app-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    try {
        documents::PrepareWorkFolder();
        handling::DesktopShell shell;
        // The window builds its About box once its first frame is out.
        MainWindow mainWindow(shell, nullptr);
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
