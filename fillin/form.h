#pragma once

#include "fillin/filledrtf.h"

#include <QHash>

namespace fillin {

// What a person typed into the blanks, per document, for this run only: it is never written
// anywhere but into an export the person asks for.
class Form {
public:
    const Fills& fills(int document) const;
    void set(int document, const QString& blank, const QString& text);
    // How many of the document's blanks hold text.
    int filledCount(int document) const;

    // An export of the document was made (sent, printed or saved) with its text as it is now.
    void markExported(int document);
    // Whether some document holds filled text changed since its last export.
    bool hasUnexported() const;

private:
    QHash<int, Fills> m_fills;
    QHash<int, bool> m_changed; // since the document's last export
};

} // namespace fillin
