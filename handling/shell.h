#pragma once

#include <QString>

namespace handling {

// The system shell's "open this file with its registered program" request.
class Shell {
public:
    virtual ~Shell() = default;
    // Asks the shell to open `path` with the program registered for its type. Returns false when
    // the shell refused (for example when no program is registered).
    virtual bool open(const QString& path) = 0;
};

// The real shell: the desktop's default handler for the file's type (xdg-open on Linux).
class DesktopShell final : public Shell {
public:
    bool open(const QString& path) override;
};

} // namespace handling
