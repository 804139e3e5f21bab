#include "documentstore.h"

#include "error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace documents {

QString WorkFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/MIRVAL_DOCS");
#else
    return QDir::homePath() + QStringLiteral("/MIRVAL_DOCS");
#endif
}

QString WorkFile()
{
    return WorkFolder() + QStringLiteral("/r.rtf");
}

QString resourceName(int number)
{
    return QStringLiteral("DOC_%1").arg(number);
}

QByteArray documentBytes(int number)
{
    QFile resource(QStringLiteral(":/FILE/") + resourceName(number));
    if (!resource.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Resource %1 not found").arg(resourceName(number)));
    return resource.readAll();
}

QString cannotCreateMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Without this QSaveFile would write straight into a file it cannot replace atomically
    // (for example one held open elsewhere); a half-written file is worse than an error.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(cannotCreateMessage(path, file.errorString()));
}

void PrepareWorkFolder()
{
    QFile::remove(WorkFile());
    QDir().mkdir(WorkFolder());
}

void ExtractDocument(int number)
{
    writeFileAtomically(WorkFile(), documentBytes(number));
}

void DiscardWorkFile()
{
    QFile::remove(WorkFile());
}

} // namespace documents
