#include "ui/application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return ui::runProgram(application);
}
