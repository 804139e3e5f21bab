#include "handling/sending.h"

#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "documents/error.h"
#include "handling/shell.h"

#include <QCoreApplication>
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
        folder + u'/' + exportName(caption, 1),
        QCoreApplication::translate("handling", "Too many files of that name.")));
}

} // namespace

QString Sender::Send(int absoluteIndex, const fillin::Fills& fills)
{
    const int number = catalogue::DocumentNumberAt(absoluteIndex);
    if (number == catalogue::CategoryMark || number == catalogue::NoSuchNode) {
        throw documents::Slip(QCoreApplication::translate(
            "handling", "Select a document in the catalogue to send it to the word processor."));
    }
    const QString caption = catalogue::captionAt(absoluteIndex);
    if (fillin::fillsAnything(fills)) {
        // A filled paper is exported again whenever what is filled changed since; the same
        // filled paper reopens its export.
        const QByteArray filled = fillin::filledRtf(documents::documentBytes(number), fills);
        if (m_lastExport.isEmpty() || m_lastFilled != filled || !QFileInfo::exists(m_lastExport)) {
            m_lastExport = exportDocument(filled, caption, false);
            m_lastFilled = filled;
        }
    } else {
        if (!m_lastFilled.isEmpty()) {
            m_lastExport.clear();
            m_lastFilled.clear();
        }
        // Sending again without a new selection reopens this selection's export, with whatever
        // the user saved into it, as long as it is still there.
        if (m_lastExport.isEmpty() || !QFileInfo::exists(m_lastExport))
            m_lastExport = exportDocument(documents::documentBytes(number), caption, true);
    }

    if (!m_shell.open(m_lastExport))
        throw documents::Error(cannotOpenMessage(m_lastExport));
    return m_lastExport;
}

// Makes a new export of `bytes` and returns its path. It never replaces a file: an earlier
// export may hold the user's changes. With `mayMoveWorkFile`, the working file is moved when it
// still holds these bytes; otherwise (another running copy replaced it, or it is gone, or the
// export is a filled paper) the export is written from `bytes`.
QString Sender::exportDocument(const QByteArray& bytes, const QString& caption,
                               bool mayMoveWorkFile)
{
    const QString folder = documents::WorkFolder();
    QDir().mkdir(folder);

    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString target = freeExportPath(folder, caption);
        if (mayMoveWorkFile && holdsBytes(documents::WorkFile(), bytes) &&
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
