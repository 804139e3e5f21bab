#include "documents/generator/generator.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QString message;
    const int status = docgen::run(arguments, &message);
    if (!message.isEmpty())
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return status;
}
