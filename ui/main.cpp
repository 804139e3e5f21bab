#include "about.h"
#include "errorbox.h"
#include "mainwindow.h"
#include "shell.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("court-samples"));
    QApplication::setApplicationDisplayName(QStringLiteral("Образцы исковых заявлений"));

    // A start-up that fails is shown and ends the process with a failure code.
    try {
        handling::DesktopShell shell;
        ui::TAboutBox AboutBox;
        ui::TForm1 Form1(shell, &AboutBox);
        Form1.show();
        return application.exec();
    } catch (const std::exception& error) {
        ui::showError(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ui::showError(nullptr, QString());
    }
    return 1;
}
