#pragma once

#include <QByteArray>
#include <QString>

namespace documents {

// The folder that holds the working file and the exports: C:\MIRVAL_DOCS on Windows, the
// folder MIRVAL_DOCS in the home folder elsewhere.
QString WorkFolder();
// The working file, r.rtf in WorkFolder(): the document extracted last.
QString WorkFile();

// The resource name of document `number`, "DOC_<number>".
QString resourceName(int number);
// The bytes of document `number` as embedded in the program. Throws Error when the program does
// not hold it ("Resource DOC_<number> not found.", and what to do about it). The texts of
// this module's errors are in the interface's language (QCoreApplication::translate).
QByteArray documentBytes(int number);

// Removes a working file left by an earlier run and creates WorkFolder (one level). Failures are
// ignored: the first extraction reports them.
void PrepareWorkFolder();
// Copies document `number` byte for byte into WorkFile(). The file is written beside its final
// name and then put in place, so a failed write leaves the previous working file as it was.
// Throws Error for a missing resource or a file that cannot be written.
void ExtractDocument(int number);
// Deletes WorkFile(); a missing file is fine.
void DiscardWorkFile();

enum class Replace { Existing, Never };

// Writes `bytes` to `path` all at once: written beside it, then renamed into place. With
// Replace::Never a file that exists at `path` is kept and the call returns false. Throws Error
// ("Cannot create file "<path>". <reason>") on any other failure, leaving `path` untouched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes,
                         Replace replace = Replace::Existing);

// "Cannot create file "<path>". <reason>", with the path in the system's own notation.
QString cannotCreateMessage(const QString& path, const QString& reason);

} // namespace documents
