// Starts like the program does, then reports on stdout, one "key=value" a line:
//   shown_ms       process start to the main window's first frame, from the monotonic time the
//                  launcher put in COURT_BENCH_SPAWN_NS just before it spawned this process
//   shown_stat_ms  the same from the kernel's start time of this process (10 ms ticks)
//   select_ms      selecting the largest document until its first page is painted, the first
//                  click, made once the window has settled (a fifth of a second after its first
//                  frame, sooner than a person clicks)
//   vmhwm_kb       the peak resident memory, read after that document was shown
#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "ui/application.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace {

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds since the kernel started this process: /proc/self/stat field 22 counts clock
// ticks since boot, on the clock CLOCK_BOOTTIME reads.
double sinceKernelStartMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces; the fields count from after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble(); // field 22 overall
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double bootMs = double(boot.tv_sec) * 1e3 + double(boot.tv_nsec) / 1e6;
    return bootMs - startTicks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

long vmHwmKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int largestDocumentIndex()
{
    int best = -1;
    qsizetype bestSize = -1;
    const auto nodes = catalogue::nodes();
    for (int number : {COURT_BENCH_NUMBERS}) {
        const qsizetype size = documents::documentBytes(number).size();
        if (size <= bestSize)
            continue;
        for (int index = 0; index < int(nodes.size()); ++index) {
            if (nodes[index].documentNumber == number) {
                best = index;
                bestSize = size;
                break;
            }
        }
    }
    return best;
}

// Waits for the window's first expose, lets that frame be painted, then reports and moves on to
// the largest document.
class Probe : public QObject {
public:
    Probe(ui::MainWindow& form, double spawnMs) : m_form(form), m_spawnMs(spawnMs) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Expose && watched == m_form.windowHandle() &&
            m_form.windowHandle()->isExposed()) {
            m_seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the expose paints the frame first.
            QTimer::singleShot(0, this, [this] { shown(); });
        }
        return false;
    }

private:
    void shown()
    {
        const double now = monotonicMs();
        const double sinceStart = sinceKernelStartMs();
        if (m_spawnMs > 0)
            std::printf("shown_ms=%.2f\n", now - m_spawnMs);
        std::printf("shown_stat_ms=%.2f\n", sinceStart);
        QTimer::singleShot(200, this, [this] { firstClick(); });
    }

    void firstClick()
    {
        auto* tree = m_form.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        auto* view = m_form.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
        QTreeWidgetItem* item = m_form.itemAt(largestDocumentIndex());
        QElapsedTimer timer;
        timer.start();
        tree->setCurrentItem(item);
        QCoreApplication::sendPostedEvents();
        view->viewport()->repaint();
        std::printf("select_ms=%.2f\n", double(timer.nsecsElapsed()) / 1e6);
        std::printf("chars=%d\n", view->document()->characterCount());
        // Let the view finish whatever it does after a selection before reading the peak.
        QTimer::singleShot(50, this, [] {
            std::printf("vmhwm_kb=%ld\n", vmHwmKb());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    ui::MainWindow& m_form;
    double m_spawnMs;
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const double spawnMs = qEnvironmentVariable("COURT_BENCH_SPAWN_NS").toDouble() / 1e6;

    QApplication application(argc, argv);
    // The program's own start, with the probe watching the whole application: the window's
    // native handle does not exist before show().
    std::unique_ptr<Probe> probe;
    return ui::runProgram(application, [&](ui::MainWindow& form) {
        probe = std::make_unique<Probe>(form, spawnMs);
        application.installEventFilter(probe.get());
    });
}
