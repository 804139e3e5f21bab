// Stands in for the program Windows opens a file type with, in the shell's test: started as
// open-recorder <record> <file>, it writes the file's path, as UTF-8, into <record>.
#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    QSaveFile record(arguments.at(1));
    if (!record.open(QIODevice::WriteOnly))
        return 1;
    record.write(arguments.at(2).toUtf8());
    return record.commit() ? 0 : 1;
}
