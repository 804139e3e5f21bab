#include "handling/showing.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "rtf/reader.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

namespace handling {
namespace {

QByteArray readWorkFile()
{
    QFile file(documents::WorkFile());
    if (!file.open(QIODevice::ReadOnly)) {
        throw documents::Error(
            QStringLiteral("Cannot open file \"%1\". %2")
                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    }
    return file.readAll();
}

} // namespace

ShowResult ShowNode(int absoluteIndex, QTextDocument& view)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number == catalogue::NoSuchNode)
        return ShowResult::Ignored;
    if (number == catalogue::CategoryMark) {
        view.clear();
        return ShowResult::Cleared;
    }
    documents::ExtractDocument(number);
    rtf::read(readWorkFile(), view);
    return ShowResult::Shown;
}

} // namespace handling
