#pragma once

#include <QString>

#include <functional>

namespace handling {

// The system shell's "open this file with its registered program" request.
class Shell {
public:
    using Refusal = std::function<void(const QString& path)>;

    virtual ~Shell() = default;

    // Asks the shell to open `path` with the program registered for its type. Returns false when
    // the shell refused at once.
    virtual bool open(const QString& path) = 0;

    // Where a refusal goes that comes only after open() returned (the desktop's opener runs on
    // its own and may find no program for the file a moment later).
    void setLateRefusalHandler(Refusal handler) { m_lateRefusal = std::move(handler); }

protected:
    void refusedLater(const QString& path)
    {
        if (m_lateRefusal)
            m_lateRefusal(path);
    }

private:
    Refusal m_lateRefusal;
};

// The user is told this when the shell refuses to open an export.
QString cannotOpenMessage(const QString& path);
// ... and this when it refuses to open the folder of one.
QString cannotOpenFolderMessage(const QString& path);

// The real shell. On Linux and the other free desktops it runs xdg-open and reports its failure;
// on Windows it is the shell's own open request (ShellExecute), elsewhere the platform's.
class DesktopShell final : public Shell {
public:
    bool open(const QString& path) override;
};

} // namespace handling
