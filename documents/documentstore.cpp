#include "documents/documentstore.h"

#include "documents/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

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
        throw Error(QCoreApplication::translate(
                        "documents", "Resource %1 not found. The program's copy of this sample "
                                     "is missing: installing the program again puts it back.")
                        .arg(resourceName(number)));
    return resource.readAll();
}

QString cannotCreateMessage(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("documents", "Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, Replace replace)
{
    // The bytes go to a new file beside the target, which then takes the target's name in one
    // rename, so a reader never sees half a file and a failed write leaves the old one. There is
    // no sync to disk: the working file is rewritten on every selection and removed at every
    // start, so durability would buy nothing and costs milliseconds on each click.
    QFile temporary;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary.setFileName(
            QStringLiteral("%1.%2.tmp")
                .arg(path)
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // Another name is tried only when this one was taken; any other failure is final.
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !QFileInfo::exists(temporary.fileName()))
            break;
    }
    if (!temporary.isOpen())
        throw Error(cannotCreateMessage(path, temporary.errorString()));

    const bool written = temporary.write(bytes) == bytes.size() && temporary.flush();
    QString reason = temporary.errorString();
    temporary.close();
    bool renamed = false;
    if (written && replace == Replace::Existing) {
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), error);
        renamed = !error;
        if (error)
            reason = QString::fromLocal8Bit(error.message());
    } else if (written) {
        // QFile::rename never replaces a file that exists.
        renamed = temporary.rename(path);
        reason = temporary.errorString();
    }
    if (renamed)
        return true;
    temporary.remove();
    if (written && replace == Replace::Never && QFileInfo::exists(path))
        return false;
    throw Error(cannotCreateMessage(path, reason));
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
