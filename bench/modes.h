#pragma once

#include <QString>

#include <sys/types.h>

// The conditions the benchmark measures under, besides a quiet machine: pinned to two cores,
// as on an ordinary laptop, and beside a load of its own making, as on a busy computer.
namespace bench {

enum class Mode { Quiet, Pinned, Loaded };

QString modeName(Mode mode);
// "quiet", "pinned" or "loaded"; false for anything else.
bool parseMode(const QString& text, Mode* mode);

// Keeps this process, and every thread and child it starts later, on the first two cores it may
// use. Call it before any thread exists. Returns false when the system refuses.
bool pinToTwoCores();

// A parallel load in a child process of its own: a busy loop on every core but one and a writer
// of large files (synced to disk) in `folder`. It ends when stopped, when this process ends, and
// in any case after `limitSeconds`.
class Load {
public:
    Load(const QString& folder, int limitSeconds);
    ~Load();
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

    bool running() const { return m_pid > 0; }
    int busyThreads() const { return m_busy; }

private:
    QString m_path;
    pid_t m_pid = -1;
    int m_busy = 0;
};

} // namespace bench
