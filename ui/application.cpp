#include "application.h"

#include "about.h"
#include "errorbox.h"
#include "mainwindow.h"
#include "shell.h"

#include <QApplication>

#include <exception>

namespace ui {

int runProgram(QApplication& application, const std::function<void(TForm1&)>& beforeShow)
{
    QApplication::setApplicationName(QStringLiteral("court-samples"));
    QApplication::setApplicationDisplayName(QStringLiteral("Образцы исковых заявлений"));
    try {
        handling::DesktopShell shell;
        TAboutBox AboutBox;
        TForm1 Form1(shell, &AboutBox);
        if (beforeShow)
            beforeShow(Form1);
        Form1.show();
        return application.exec();
    } catch (const std::exception& error) {
        showError(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(nullptr, QString());
    }
    return 1;
}

} // namespace ui
