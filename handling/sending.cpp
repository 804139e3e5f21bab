#include "handling/sending.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "handling/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace handling {
namespace {

// How many "(n)" names to try before giving up; far more exports of one caption than anyone
// keeps, and a bound so a broken folder cannot keep the loop going.
constexpr int MaxExportSuffix = 10000;

QString exportName(const QString& caption, int suffix)
{
    if (suffix == 1)
        return caption + QStringLiteral(".rtf");
    return QStringLiteral("%1 (%2).rtf").arg(caption).arg(suffix);
}

bool holdsBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

// The first "<caption>.rtf", "<caption> (2).rtf", ... in `folder` that does not exist.
QString freeExportPath(const QString& folder, const QString& caption)
{
    for (int suffix = 1; suffix <= MaxExportSuffix; ++suffix) {
        const QString path = folder + u'/' + exportName(caption, suffix);
        if (!QFileInfo::exists(path))
            return path;
    }
    throw documents::Error(documents::cannotCreateMessage(
        folder + u'/' + exportName(caption, 1), QStringLiteral("Too many files of that name.")));
}

} // namespace

QString Sender::Send(int absoluteIndex)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number == catalogue::CategoryMark || number == catalogue::NoSuchNode) {
        throw documents::Error(
            QStringLiteral("Select a document in the catalogue to send it to the word processor."));
    }
    // Sending again without a new selection reopens this selection's export, with whatever the
    // user saved into it, as long as it is still there.
    if (m_lastExport.isEmpty() || !QFileInfo::exists(m_lastExport))
        m_lastExport = exportDocument(number, catalogue::captionAt(absoluteIndex));

    if (!m_shell.open(m_lastExport))
        throw documents::Error(cannotOpenMessage(m_lastExport));
    return m_lastExport;
}

// Makes a new export of document `number` and returns its path. It never replaces a file: an
// earlier export may hold the user's changes. The working file is moved when it still holds this
// document; otherwise (another running copy replaced it, or it is gone) the export is written from
// the embedded document.
QString Sender::exportDocument(int number, const QString& caption)
{
    const QByteArray bytes = documents::documentBytes(number);
    const QString folder = documents::WorkFolder();
    QDir().mkdir(folder);

    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString target = freeExportPath(folder, caption);
        if (holdsBytes(documents::WorkFile(), bytes) &&
            QFile::rename(documents::WorkFile(), target))
            return target;

        // An export that appeared under this name meanwhile is kept; the next free name is tried.
        if (documents::writeFileAtomically(target, bytes, documents::Replace::Never))
            return target;
    }
    throw documents::Error(documents::cannotCreateMessage(folder + u'/' + exportName(caption, 1),
                                                          QStringLiteral("The name is taken.")));
}

} // namespace handling
