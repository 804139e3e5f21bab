#pragma once

#include "fillin/filledrtf.h"

#include <QByteArray>
#include <QString>

namespace handling {

class Shell;

// Hands the selected document to the word processor: the document becomes a file of its own in
// the working folder, named after its caption, and the shell is asked to open it.
class Sender {
public:
    explicit Sender(Shell& shell) : m_shell(shell) {}

    // The tree's selection moved: the next send makes a new export.
    void selectionChanged() { m_lastExport.clear(); }

    // Sends the document at `absoluteIndex` (-1 when nothing is selected) and returns the path of
    // the export that was opened. With `fills` that fill anything, the export is the filled paper
    // (fillin::filledRtf). Throws documents::Slip when there is no document to send, and
    // documents::Error when the export cannot be written or the shell refuses to open it.
    QString Send(int absoluteIndex, const fillin::Fills& fills = {});

private:
    QString exportDocument(const QByteArray& bytes, const QString& caption, bool mayMoveWorkFile);

    Shell& m_shell;
    QString m_lastExport;
    QByteArray m_lastFilled; // the filled paper last exported, empty when it was not filled
};

} // namespace handling
