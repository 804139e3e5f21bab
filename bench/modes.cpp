#include "bench/modes.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::Pinned:
        return QStringLiteral("pinned");
    case Mode::Loaded:
        return QStringLiteral("loaded");
    case Mode::Quiet:
        break;
    }
    return QStringLiteral("quiet");
}

bool parseMode(const QString& text, Mode* mode)
{
    for (Mode m : {Mode::Quiet, Mode::Pinned, Mode::Loaded}) {
        if (text == modeName(m)) {
            *mode = m;
            return true;
        }
    }
    return false;
}

bool pinToTwoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    return taken > 0 && sched_setaffinity(0, sizeof two, &two) == 0;
}

namespace {

// The load's own process: it never returns.
[[noreturn]] void runLoad(const QByteArray& path, int busy)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < busy; ++i) {
        threads.emplace_back([] {
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        });
    }
    // 8 MB at a time, synced, up to 256 MB, then from the start again.
    std::vector<char> block(8 << 20, 'x');
    for (;;) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            std::_Exit(1);
        for (int i = 0; i < 32; ++i) {
            if (::write(fd, block.data(), block.size()) < 0)
                break;
            ::fdatasync(fd);
        }
        ::close(fd);
    }
}

} // namespace

Load::Load(const QString& folder, int limitSeconds) : m_path(folder + QStringLiteral("/load.bin"))
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m_busy = static_cast<int>(cores) - 1;
    const QByteArray path = QFile::encodeName(m_path);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // The load must not outlive the benchmark, whatever happens to it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            std::_Exit(0);
        alarm(static_cast<unsigned>(limitSeconds));
        runLoad(path, m_busy);
    }
    if (m_pid < 0)
        m_busy = 0;
}

Load::~Load()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    QFile::remove(m_path);
}

} // namespace bench
