// The benchmark harness. Without arguments it measures, on every document the build embeds:
// the reader alone, the selection path through the real main window, start-up (by running
// court-startup), and the plain-text conversion of the generated RTF files against the
// converters found on the machine, and prints the figures as tables.
//
//   court-bench [--rounds N] [--no-peers] [--no-startup] [--reader-only] [--mode M] [--figures]
//   court-bench --modes
//
// --mode measures pinned to two cores ("pinned") or beside a load of the benchmark's own making
// ("loaded") instead of as the machine is ("quiet"); --figures adds key=value lines for a
// caller. --modes runs the window and start-up measurements once in each mode, each in a
// process of its own, and prints them side by side against the targets.
//
// Our side of the plain-text comparison is court-rtf2text, a separate program that links only
// the reader's core, as a command-line converter would.
#include "bench/modes.h"
#include "catalogue/catalogue.h"
#include "documents/documentstore.h"
#include "fillin/blanks.h"
#include "fillin/filledrtf.h"
#include "handling/paging.h"
#include "rtf/reader.h"
#include "search/index.h"
#include "testsupport/recordingshell.h"
#include "ui/mainwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this pointer. runProcess copies the entries it finds
// here at each spawn, so whatever main has set with qputenv by then, such as the temporary HOME,
// reaches the child processes.
extern char** environ;

namespace {

// The build passes the list in through the macro, and its order becomes the order of `docs`, of
// the selection steps and of the printed rows. It must hold at least one number: measureWindow and
// measurePdf dereference the result of std::max_element over the vector made from it.
constexpr int Numbers[] = {COURT_BENCH_NUMBERS};

// A file that cannot be opened gives the same empty array as an empty file, so callers handle both
// in one way: cpuModel falls back to its "unknown" text, and measureStartup finds no keys and
// counts the run as failed. Reading to the end also suits files under /proc, which report a size
// of 0.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- figures ------------------------------------------------------------------------------------

double median(std::vector<double> values)
{
    // No samples give 0 rather than an error, so a measurement that collected nothing still prints
    // as a row of zeros.
    if (values.empty())
        return 0;
    // The vector is taken by value because sorting reorders it; the caller's samples keep the
    // order they were measured in.
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 3, 4 has mid 2 and gives (2 + 3) / 2 =
    // 2.5. An odd count takes the middle one: 1, 2, 9 gives 2, so one slow run does not move the
    // figure.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// std::max_element returns end() for an empty range, which must not be dereferenced, so an empty
// vector gives 0, as it does in median.
double maxOf(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Goes through nanoseconds because QElapsedTimer::elapsed() counts whole milliseconds, and many of
// the steps timed here are reported to a thousandth of one. A reading of 2500000 ns becomes 2.5.
// The timer runs on, so a caller can read it twice to get two cumulative times.
double ms(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

QString cpuModel()
{
    // The file has one such line per logical processor; the first is taken to stand for the
    // machine. Where the kernel writes no "model name" line, the loop runs out and the fallback
    // text is returned.
    for (const QByteArray& line : readFile(QStringLiteral("/proc/cpuinfo")).split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QStringLiteral("unknown CPU");
}

double memoryGb()
{
    // The value follows the nine characters of "MemTotal:" and is in units of 1024 bytes, so two
    // divisions by 1024 give binary gigabytes: "MemTotal:  16777216 kB" becomes 16.0. If the line
    // is absent the result is 0.
    for (const QByteArray& line : readFile(QStringLiteral("/proc/meminfo")).split('\n')) {
        if (line.startsWith("MemTotal:"))
            return line.mid(9).trimmed().split(' ').value(0).toDouble() / 1024 / 1024;
    }
    return 0;
}

// --- processes ----------------------------------------------------------------------------------

struct Run {
    // Filled in even when the spawn or the program fails, so check `ok` before treating the time
    // as that of a finished job.
    double ms = 0;
    // True only if the program was started, ended by itself and returned exit status 0; death by a
    // signal leaves it false.
    bool ok = false;
};

// Runs `args` (looked up on PATH) to completion with stdout into `stdoutPath` and stderr
// discarded, and times it from just before the spawn to the reaped exit. `extraEnv` entries
// ("NAME=value") come first and so win over the inherited ones; `stamp`, when given, is called
// right before the spawn and may add to them.
Run runProcess(const QStringList& args, const QString& stdoutPath, QList<QByteArray> extraEnv = {},
               const std::function<void(QList<QByteArray>&)>& stamp = {})
{
    // These byte arrays own the characters that argv points into. The list has to be complete
    // before the pointers are taken and must stay alive and unchanged until the spawn, since
    // appending could move the strings.
    QList<QByteArray> argBytes;
    for (const QString& a : args)
        argBytes << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    // The spawn call takes no count and finds the end of the arguments by this null pointer; envp
    // is ended in the same way below.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = stdoutPath.toLocal8Bit();
    // Descriptor 1 is opened in the child itself, so nothing is piped through this process while
    // the clock runs. O_TRUNC matters to measureStartup, which reuses one output file: without it,
    // the tail of a longer earlier output could be read as part of the new one.
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    // The clock starts before `stamp` runs and before the environment array is built, so those few
    // steps are within the reported time, while the conversion of the arguments is not.
    QElapsedTimer timer;
    timer.start();
    if (stamp)
        stamp(extraEnv);
    // Built only after `stamp` has had its turn, because the entries it appends must be included
    // and appending may move the ones already there. The array holds pointers into extraEnv and
    // environ, so neither may change before the spawn.
    std::vector<char*> envp;
    for (QByteArray& e : extraEnv)
        envp.push_back(e.data());
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    pid_t pid = 0;
    Run run;
    // posix_spawnp returns an error number instead of setting errno, with 0 meaning success. On
    // failure there is no child to wait for, so waitpid is skipped and `ok` keeps its false.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Read after waitpid has returned, so the figure covers loading the program, its whole run and
    // its exit, not just the time until it started.
    run.ms = ms(timer);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// --- the reader alone ---------------------------------------------------------------------------

struct DocFigures {
    int number = 0;
    qsizetype bytes = 0;
    double readMs = 0;
    double textMs = 0;
    double selectMs = 0;
    double selectMaxMs = 0;
};

// Decimal megabytes per second: 500000 bytes in 4 ms is 0.5 MB in 0.004 s, or 125. A time of 0
// gives 0 instead of dividing by it.
double mbPerS(qsizetype bytes, double ms)
{
    return ms > 0 ? double(bytes) / 1e6 / (ms / 1e3) : 0;
}

// Times both ways of reading the same bytes, into a QTextDocument and to a plain string, without a
// window. Each document gets reps + 1 passes and the medians are taken over the last `reps` of
// them.
void measureReader(std::vector<DocFigures>& docs, int reps)
{
    for (DocFigures& d : docs) {
        // Fetched once outside the timed section, so the figures are those of parsing and do not
        // include getting hold of the bytes.
        const QByteArray bytes = documents::documentBytes(d.number);
        d.bytes = bytes.size();
        std::vector<double> read, text;
        for (int i = 0; i <= reps; ++i) { // the first run warms up and is not counted
            // A new document for each pass, so that no pass pays for clearing away the content
            // left by the one before it.
            QTextDocument document;
            QElapsedTimer timer;
            timer.start();
            rtf::read(bytes, document);
            const double readMs = ms(timer);
            timer.restart();
            const QString plain = rtf::toPlainText(bytes);
            const double textMs = ms(timer);
            // Besides catching a reader that gives nothing, this uses both results after the clock
            // has been read, so the check itself costs the figures nothing.
            if (plain.isEmpty() || document.isEmpty())
                std::printf("warning: DOC_%d reads as empty\n", d.number);
            if (i > 0) {
                read.push_back(readMs);
                text.push_back(textMs);
            }
        }
        d.readMs = median(read);
        d.textMs = median(text);
    }
}

// --- the selection path through the main window -------------------------------------------------

class PaintCounter : public QObject {
public:
    // Watches the events of the object it is installed on and counts the paints. Returning false
    // lets each event go on to its receiver; returning true would swallow the paint and leave the
    // view blank. The step lambda in measureWindow resets the count before a move and reads it
    // afterwards to learn whether the view has already painted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// Figures of the walk through the tree with the Down key. `complete` tells whether it ended in the
// last category; a walk that stopped early has figures for a shorter way and cannot be compared
// with a full one.
struct WalkFigures {
    int steps = 0;
    int documentsShown = 0;
    double totalMs = 0;
    double stepMedianMs = 0;
    double stepMaxMs = 0;
    bool complete = false;
};

// The selection path taken apart: reading the document into the view's document and the first
// page painted; and writing the working file, which the window does off the click's path.
struct StageFigures {
    // One sample per document and counted round, all documents mixed in one vector, so the medians
    // and maxima printed from these run over single samples and not over per-document medians.
    std::vector<double> extract, read, paint;
    std::vector<double> rest; // the rest of the document laid out, which Qt does in idle time
};

// Typing into the search field: each keystroke until the tree is filtered and repainted, over
// queries typed a letter at a time; and building the index, which the first search does.
struct SearchFigures {
    std::vector<double> keystrokes; // to the tree filtered and repainted
    std::vector<double> filtering;  // to the tree filtered, before it paints
    std::vector<double> indexBuild;
    // Counts queries typed to the end, repeats in later rounds included; the number of single
    // keystrokes is the size of `keystrokes`.
    int queries = 0;
};

struct FillFigures {
    std::vector<double> select;    // per document: click to painted page, the panel shown
    std::vector<double> build;     // per document: then its fields built and painted
    std::vector<double> keystroke; // per document: the median typed character to painted view
    std::vector<double> exportMs;  // the largest document's filled export, every blank filled
    // The number of the document used for the export, which is the one with the most RTF bytes,
    // not the one with the most blanks.
    int largest = 0;
    int blanks = 0;
};

// Everything measureWindow brings back. Each entry in `faults` is printed at the end of the report
// and makes runHarness return 1, so only failures of the measurement itself belong there, not slow
// results.
struct WindowFigures {
    WalkFigures walk;
    SearchFigures search;
    FillFigures fill;
    StageFigures stages;
    int errorBoxes = 0;
    QStringList faults;
};

// Translates a document number into its position in the catalogue, which is what
// MainWindow::itemAt is called with. The search is linear, but it runs before the step's timer
// starts. A number the catalogue does not have gives -1.
int indexOfDocument(int number)
{
    const auto nodes = catalogue::nodes();
    for (int index = 0; index < int(nodes.size()); ++index) {
        if (nodes[index].documentNumber == number)
            return index;
    }
    return -1;
}

// Drives one real main window through five measurements in a fixed order: selecting, the stages
// taken apart, the arrow walk, searching and filling in. They share the window, so each one has to
// leave it usable for the next; that is why the search field is emptied and the fill-in panel
// switched off again. Round 0 of the selection also checks the results, so broken behaviour shows
// up as a fault and not as a good time.
WindowFigures measureWindow(std::vector<DocFigures>& docs, int rounds)
{
    WindowFigures figures;
    RecordingShell shell;
    documents::PrepareWorkFolder(); // as the program does when it starts
    ui::MainWindow form(shell, nullptr);
    form.show();
    // Without an exposed window there would be no real painting to time, so the function gives up
    // with one fault and leaves the figures at their defaults.
    if (!QTest::qWaitForWindowExposed(&form)) {
        figures.faults << QStringLiteral("the main window was never exposed");
        return figures;
    }
    auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    auto* view = form.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
    PaintCounter painted;
    // The filter sits on the viewport because a QTextEdit is a scroll area: its page is painted by
    // the viewport widget, and the paint events go there.
    view->viewport()->installEventFilter(&painted);

    // An error box would wait for a user; close any and count it as a fault. Timers fire only
    // inside such a box's own event loop here, so this costs the measurements nothing.
    QTimer closer;
    // The handler changes `figures` by reference; both it and the timer are local, and the timer
    // is destroyed first, so it cannot fire into a dead object.
    QObject::connect(&closer, &QTimer::timeout, [&figures] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++figures.errorBoxes;
            modal->close();
        }
    });
    closer.start(100);

    // One step as the user sees it: the move, what the event loop would deliver next (the
    // deferred updates), and the view's page painted, which lays it out, exactly once. The
    // idle time a user leaves before the next step follows, untimed.
    const auto step = [&](const std::function<void()>& move) {
        // The count is cleared before the move so that a paint caused by the move itself is seen.
        // If the move and the posted events have painted the page, no second paint is forced; if
        // not, repaint() paints at once instead of waiting for the event loop. Either way the time
        // holds a painted page.
        painted.count = 0;
        QElapsedTimer timer;
        timer.start();
        move();
        QCoreApplication::sendPostedEvents();
        if (painted.count == 0)
            view->viewport()->repaint();
        // Read before processEvents, so work the program puts off until it is idle is done in this
        // call but left out of the time. Swapping the two lines would charge that work to the
        // click.
        const double t = ms(timer);
        QCoreApplication::processEvents();
        return t;
    };

    // Indexed by document first and round second, so that a median can be taken for each document
    // on its own.
    std::vector<std::vector<double>> times(docs.size());
    // Runs rounds + 1 times over all documents. Going through the whole list in each round,
    // instead of repeating one document, makes every sample a change from another document, as
    // long as there are at least two.
    for (int round = 0; round <= rounds; ++round) {
        for (size_t i = 0; i < docs.size(); ++i) {
            QTreeWidgetItem* item = form.itemAt(indexOfDocument(docs[i].number));
            const double t = step([&] { tree->setCurrentItem(item); });
            if (round == 0) { // warm-up, and the check that the path did its work
                // The working file is written off the click's path, so the check has to wait for
                // it; reading at once could find the file of the previous document or half of this
                // one.
                form.waitForWorkFile();
                const QByteArray onDisk = readFile(documents::WorkFile());
                // Compares the file with the embedded document byte for byte, so a truncated or
                // altered copy is a fault even if the view looks right.
                if (onDisk != documents::documentBytes(docs[i].number))
                    figures.faults
                        << QStringLiteral("DOC_%1: working file differs").arg(docs[i].number);
                if (view->document()->isEmpty())
                    figures.faults << QStringLiteral("DOC_%1: view empty").arg(docs[i].number);
                if (painted.count == 0)
                    figures.faults
                        << QStringLiteral("DOC_%1: view not painted").arg(docs[i].number);
            } else {
                times[i].push_back(t);
            }
        }
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        docs[i].selectMs = median(times[i]);
        docs[i].selectMaxMs = maxOf(times[i]);
    }

    // The same steps one by one, outside the tree, into the view's own document.
    for (int round = 0; round <= rounds; ++round) {
        for (const DocFigures& d : docs) {
            QElapsedTimer timer;
            timer.start();
            // Calls the extraction directly, so the time is that of writing the file, which a
            // click does not wait for.
            documents::ExtractDocument(d.number);
            const double extract = ms(timer);
            timer.restart();
            // Reads into the document the view is showing, so the view's own reaction to the
            // change is part of the time.
            rtf::read(documents::documentBytes(d.number), *view->document());
            const double read = ms(timer);
            timer.restart();
            // The same rule as in the step lambda: the posted updates go first, and a paint is
            // forced only if they have not caused one. The count is reset after the read so that
            // only paints from here on matter.
            painted.count = 0;
            QCoreApplication::sendPostedEvents();
            if (painted.count == 0)
                view->viewport()->repaint();
            const double paint = ms(timer);
            // Asking for the document's size makes the layout finish, since the full height is not
            // known until the last block is laid out. The time is what remained after the first
            // page, not the layout of the whole document.
            timer.restart();
            (void)view->document()->documentLayout()->documentSize(); // lays out what is left
            const double rest = ms(timer);
            if (round > 0) {
                figures.stages.extract.push_back(extract);
                figures.stages.read.push_back(read);
                figures.stages.paint.push_back(paint);
                figures.stages.rest.push_back(rest);
            }
            QCoreApplication::processEvents();
        }
    }

    // The arrow-key walk: categories whose documents are all held are expanded (the others
    // would stop the walk with "not found" boxes), then Down from the first node to the last.
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* category = tree->topLevelItem(c);
        bool allHeld = true;
        for (int k = 0; k < category->childCount(); ++k) {
            // Each child carries its catalogue index in the user role, and the document number
            // comes from that. One missing document is enough to keep its whole category closed.
            const int index = category->child(k)->data(0, Qt::UserRole).toInt();
            allHeld = allHeld &&
                      QFile::exists(QStringLiteral(":/FILE/") +
                                    documents::resourceName(catalogue::DocumentNumberAt(index)));
        }
        category->setExpanded(allHeld);
    }
    tree->setFocus();
    // Puts the start on the first category, as an untimed step, so that the selection left by the
    // earlier measurements does not decide where the walk begins.
    step([&] { tree->setCurrentItem(tree->topLevelItem(0)); });
    std::vector<double> walk;
    QElapsedTimer total;
    // This clock also runs through the idle work after each step and through the last key press,
    // which goes nowhere, so the total is larger than the sum of the steps.
    total.start();
    for (;;) {
        QTreeWidgetItem* before = tree->currentItem();
        const double t = step([&] { QTest::keyClick(tree, Qt::Key_Down); });
        // On the last visible row Down changes nothing, and that is the end of the walk. The test
        // comes before the push, so the press without effect is not counted as a step.
        if (tree->currentItem() == before)
            break;
        walk.push_back(t);
        // Category rows are steps too, but have no document; counting only numbers above 0 keeps
        // the two apart in the report.
        if (catalogue::DocumentNumberAt(form.selectedAbsoluteIndex()) > 0)
            ++figures.walk.documentsShown;
    }
    figures.walk.totalMs = ms(total);
    figures.walk.steps = int(walk.size());
    figures.walk.stepMedianMs = median(walk);
    figures.walk.stepMaxMs = maxOf(walk);
    const int last = tree->topLevelItemCount() - 1;
    // Both ends are possible: a closed last category is itself the last visible row, while an open
    // one ends on its last child, whose parent is that category.
    figures.walk.complete = tree->currentItem() == tree->topLevelItem(last) ||
                            tree->currentItem()->parent() == tree->topLevelItem(last);
    // Searching: real queries typed a letter at a time (single letters, common and rare words,
    // two words, no match), the field emptied between them, untimed.
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("SearchField"));
    // Builds the index directly and drops the result, so these five times stand apart from the
    // index the window builds for itself below.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        (void)search::Index::build();
        figures.search.indexBuild.push_back(ms(timer));
    }
    const QStringList queries{QStringLiteral("а"),
                              QStringLiteral("с"),
                              QStringLiteral("сот"),
                              QStringLiteral("талап арыз"),
                              QStringLiteral("өтініш"),
                              QStringLiteral("алимент"),
                              QStringLiteral("төрелік"),
                              QStringLiteral("кассациялық"),
                              QStringLiteral("сот орындаушы"),
                              QStringLiteral("жжжжжж")};
    // Painting is forced here without the count used for the page, so each keystroke sample
    // includes a full repaint of the tree's viewport.
    const auto repaintTree = [tree] {
        QCoreApplication::sendPostedEvents();
        tree->viewport()->repaint();
    };
    field->setText(QStringLiteral("а")); // the first search builds the index: not a keystroke
    field->clear();
    repaintTree();
    // A third of the rounds is enough because each pass gives many samples: the ten queries have
    // 65 characters together, so the default of 9 rounds makes 3 passes, 30 queries and 195
    // keystrokes. The std::max keeps one pass when fewer than 3 rounds are asked for.
    for (int round = 0; round < std::max(1, rounds / 3); ++round) {
        for (const QString& query : queries) {
            for (qsizetype typed = 1; typed <= query.size(); ++typed) {
                QElapsedTimer timer;
                timer.start();
                // Each prefix is set as a whole: for a query of three letters the field holds one,
                // then two, then three of them. Every prefix is therefore a search of its own,
                // starting with the short ones that match the most.
                field->setText(query.left(typed));
                figures.search.filtering.push_back(ms(timer));
                repaintTree();
                // The timer is not restarted after the filtering, so this sample contains the
                // previous one; the difference between the two is the repaint.
                figures.search.keystrokes.push_back(ms(timer));
            }
            field->clear();
            repaintTree();
            ++figures.search.queries;
        }
    }

    // Filling in: every document selected with the fill-in panel shown, then characters typed
    // into a blank in the middle of it, each to the view repainted; the field emptied after.
    field->clear();
    repaintTree();
    // The action works as a switch: triggered here it shows the panel, and triggered again after
    // the loop it hides it.
    form.findChild<QAction*>(QStringLiteral("FillIn"))->trigger();
    QCoreApplication::processEvents();
    auto* panel = form.findChild<QWidget*>(QStringLiteral("FillPanel"));
    // Fourteen characters, the space included, so each document gives fourteen key samples. The
    // letters come from the Cyrillic block, some of them used in Kazakh but not in Russian, and
    // the same text serves as the value of each blank in the export below.
    const QString typed = QStringLiteral("Сейітов Қайрат");
    std::vector<std::vector<double>> selectTimes(docs.size()), buildTimes(docs.size());
    for (int round = 0; round <= rounds; ++round) {
        for (size_t i = 0; i < docs.size(); ++i) {
            QTreeWidgetItem* item = form.itemAt(indexOfDocument(docs[i].number));
            const double t = step([&] { tree->setCurrentItem(item); });
            // The panel's fields are built right after the page is shown.
            QElapsedTimer build;
            build.start();
            QCoreApplication::processEvents();
            if (round > 0) {
                selectTimes[i].push_back(t);
                buildTimes[i].push_back(ms(build));
            }
            // Typing is measured in the first counted round only; the other rounds repeat just the
            // selection. This relies on `rounds` being at least 1, which main makes sure of.
            if (round != 1)
                continue;
            int blanks = 0;
            // Fields are named from 1 upwards, and counting stops at the first one that is absent
            // or hidden in the panel. Visibility has to be part of the test, since a field that
            // exists need not belong to the document now shown.
            while (panel->findChild<QLineEdit*>(QStringLiteral("BlankField%1").arg(blanks + 1)) &&
                   panel->findChild<QLineEdit*>(QStringLiteral("BlankField%1").arg(blanks + 1))
                       ->isVisibleTo(panel))
                ++blanks;
            // Takes the middle of the fields counted: with 5 it is BlankField3, and with 4 it is
            // BlankField3 as well.
            auto* blank =
                panel->findChild<QLineEdit*>(QStringLiteral("BlankField%1").arg(blanks / 2 + 1));
            if (!blank) {
                figures.faults << QStringLiteral("DOC_%1: no blank to fill").arg(docs[i].number);
                continue;
            }
            blank->setFocus();
            std::vector<double> keys;
            for (const QChar c : typed) {
                keys.push_back(step([&] {
                    // The key code is 0 because QLineEdit inserts the text an event carries;
                    // letters without a Qt key code can be typed this way. The event goes straight
                    // to the field, so the sample covers the edit, the program's response and the
                    // view's repaint.
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(blank, &press);
                }));
            }
            // Looks in the view, not in the field, so it proves that the typed value reached the
            // document; otherwise the key times could be those of a field connected to nothing.
            if (!view->toPlainText().contains(typed))
                figures.faults
                    << QStringLiteral("DOC_%1: typed text not shown").arg(docs[i].number);
            blank->clear();
            // Adds one median per document, so the "slowest" figure in the report is the slowest
            // document's median and not the slowest single key.
            figures.fill.keystroke.push_back(median(keys));
        }
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        figures.fill.select.push_back(median(selectTimes[i]));
        figures.fill.build.push_back(median(buildTimes[i]));
    }
    form.findChild<QAction*>(QStringLiteral("FillIn"))->trigger();

    const auto largest =
        std::max_element(docs.begin(), docs.end(), [](const DocFigures& a, const DocFigures& b) {
            return a.bytes < b.bytes;
        });
    figures.fill.largest = largest->number;
    const QByteArray bytes = documents::documentBytes(largest->number);
    QTextDocument document;
    rtf::read(bytes, document);
    // Filled from the blanks found in a document read for this purpose, separate from the view's,
    // so the state of the window has no influence on the export.
    fillin::Fills fills;
    for (const fillin::Blank& b : fillin::findBlanks(document))
        fills.insert(b.name, typed);
    figures.fill.blanks = int(fills.size());
    // The first of the 21 runs is left out of the times, but its result is checked for emptiness
    // like the others.
    for (int run = 0; run <= 20; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray filled = fillin::filledRtf(bytes, fills);
        if (run > 0)
            figures.fill.exportMs.push_back(ms(timer));
        if (filled.isEmpty())
            figures.faults << QStringLiteral("empty filled export");
    }

    // Added at the end because boxes can come up during any of the measurements above; the boxes
    // give one fault with their number, not one fault each.
    if (figures.errorBoxes > 0)
        figures.faults << QStringLiteral("%1 error boxes were shown").arg(figures.errorBoxes);
    return figures;
}

// --- start-up -----------------------------------------------------------------------------------

struct StartupFigures {
    int runs = 0;
    int failed = 0;
    std::vector<double> shown, shownStat, select, hwmMb, wall;
};

// Finds the first "key=value" line whose key matches in full, so "shown_ms" is not found in
// "shown_stat_ms=41". An absent key gives nullopt, which callers can tell from a measured 0; a
// value that is no number gives 0.
std::optional<double> valueOf(const QByteArray& output, const char* key)
{
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq) == key)
            return line.mid(eq + 1).toDouble();
    }
    return std::nullopt;
}

StartupFigures measureStartup(const QString& exe, const QString& scratch, int runs)
{
    StartupFigures f;
    const QString out = scratch + QStringLiteral("/startup.out");
    for (int i = 0; i <= runs; ++i) { // the first run fills the page cache and is not counted
        const Run run = runProcess({exe}, out, {}, [](QList<QByteArray>& env) {
            // CLOCK_MONOTONIC is the same clock for all processes on the machine, so the started
            // program can subtract this stamp from its own reading. Seconds and nanoseconds are
            // joined in 64 bits: 12 s and 345 ns become 12000000345.
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            env << "COURT_BENCH_SPAWN_NS=" +
                       QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec);
        });
        const QByteArray output = readFile(out);
        const auto shown = valueOf(output, "shown_ms");
        const auto hwm = valueOf(output, "vmhwm_kb");
        // The time to the shown window and the peak memory are required; a run without either is a
        // failure even with exit status 0. The other two values are optional and read as 0 when
        // absent.
        if (!run.ok || !shown || !hwm) {
            ++f.failed;
            continue;
        }
        // Tested after the failure check, so a warm-up that fails is still reported, while one
        // that succeeds leaves no sample.
        if (i == 0)
            continue;
        ++f.runs;
        f.shown.push_back(*shown);
        f.shownStat.push_back(valueOf(output, "shown_stat_ms").value_or(0));
        f.select.push_back(valueOf(output, "select_ms").value_or(0));
        f.hwmMb.push_back(*hwm / 1024);
        f.wall.push_back(run.ms);
    }
    return f;
}

// --- the peers ----------------------------------------------------------------------------------

struct PeerFigures {
    QString name;
    QString how;
    bool present = false;
    int processes = 0;
    double ms = 0;
    int outputs = 0;  // non-empty text files made
    int readable = 0; // of them, those holding Cyrillic text
    bool ok = true;
    bool perDocument = false;
};

// Counts the non-empty text files in `dir` and those that read as Kazakh: UTF-8 with Cyrillic
// letters in it. A converter that drops the code page makes text nobody can read.
void countOutputs(const QString& dir, PeerFigures& p)
{
    // Reset on each call, because timeConversion calls this after every run and the counts must be
    // those of the latest folder, not a sum over the runs.
    p.outputs = p.readable = 0;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files)) {
        if (info.size() == 0)
            continue;
        ++p.outputs;
        const QString text = QString::fromUtf8(readFile(info.filePath()));
        // One character from the Cyrillic block is enough, and the bool adds 1 or 0. Bytes that
        // are not valid UTF-8 decode to U+FFFD, which is outside the range, so a text in a
        // single-byte code page is not counted as readable by accident.
        p.readable += std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() >= 0x0400 && c.unicode() <= 0x04ff;
        });
    }
}

// Runs `once` (one conversion of all documents into a fresh folder) `reps` times after one
// untimed warm-up and keeps the median.
void timeConversion(PeerFigures& p, const QString& scratch, int reps,
                    const std::function<Run(const QString& outDir)>& once)
{
    std::vector<double> times;
    for (int i = 0; i <= reps; ++i) {
        // Converter name and run number together make a folder of its own for each run, so the
        // files counted afterwards can only come from that run.
        const QString outDir = scratch + QStringLiteral("/%1-%2").arg(p.name).arg(i);
        QDir().mkpath(outDir);
        const Run run = once(outDir);
        // Failures of the warm-up count too. The time of a failed run is still kept; the report
        // marks such a row instead of dropping it.
        p.ok = p.ok && run.ok;
        if (i > 0)
            times.push_back(run.ms);
        // Counting and deleting come after the run has been timed, so neither is part of the
        // figure.
        countOutputs(outDir, p);
        QDir(outDir).removeRecursively();
    }
    p.ms = median(times);
}

// Measures our converter in both forms, then the others that are found on PATH. The order of the
// result is relied on: runHarness takes element 0 as ours in one process and element 1 as ours
// started per document. A converter that is not installed is still added, with `present` false, so
// that the table can say so.
std::vector<PeerFigures> measurePeers(const QStringList& files, const QString& converter,
                                      const QString& scratch, int reps)
{
    std::vector<PeerFigures> peers;
    const int n = int(files.size());

    // Turns a conversion of one file into the conversion of a whole folder that timeConversion
    // expects. The result adds up the times of the single processes, so the work between them is
    // not counted, and it is ok only if each of them was.
    const auto perDocument =
        [&files](const std::function<Run(const QString&, const QString&)>& convert) {
            // `convert` is captured by copy because the returned function outlives the parameter;
            // a reference to it would dangle by the time timeConversion makes its first call.
            // `files` belongs to measurePeers' caller and can stay a reference.
            return [&files, convert](const QString& outDir) {
                Run all{0, true};
                for (const QString& f : files) {
                    const Run r = convert(f, outDir + u'/' + QFileInfo(f).fileName() +
                                                 QStringLiteral(".txt"));
                    all.ms += r.ms;
                    all.ok = all.ok && r.ok;
                }
                return all;
            };
        };

    PeerFigures ours{QStringLiteral("ours"), QStringLiteral("court-rtf2text, all in one")};
    ours.present = true;
    ours.processes = 1;
    // The single process gets three times the repeats, 15 for the 5 runHarness asks for, because
    // every ratio in the "x ours" column is divided by this time.
    timeConversion(ours, scratch, reps * 3, [&](const QString& outDir) {
        return runProcess(QStringList{converter, QStringLiteral("--outdir"), outDir} + files,
                          QStringLiteral("/dev/null"));
    });
    peers.push_back(ours);

    PeerFigures oursEach{QStringLiteral("ours-each"),
                         QStringLiteral("court-rtf2text, one per document")};
    oursEach.present = true;
    oursEach.processes = n;
    oursEach.perDocument = true;
    // This converter is given a folder and not a file name, so the folder is taken back out of the
    // path that perDocument has put together.
    timeConversion(oursEach, scratch, reps, perDocument([&](const QString& f, const QString& out) {
                       return runProcess(
                           {converter, QStringLiteral("--outdir"), QFileInfo(out).path(), f},
                           QStringLiteral("/dev/null"));
                   }));
    peers.push_back(oursEach);

    PeerFigures pandoc{QStringLiteral("pandoc"),
                       QStringLiteral("pandoc -f rtf -t plain, one per document")};
    pandoc.present = !QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty();
    pandoc.processes = n;
    pandoc.perDocument = true;
    if (pandoc.present) {
        timeConversion(pandoc, scratch, reps, perDocument([](const QString& f, const QString& out) {
                           return runProcess({QStringLiteral("pandoc"), QStringLiteral("-f"),
                                              QStringLiteral("rtf"), QStringLiteral("-t"),
                                              QStringLiteral("plain"), QStringLiteral("-o"), out,
                                              f},
                                             QStringLiteral("/dev/null"));
                       }));
    }
    peers.push_back(pandoc);

    PeerFigures unrtf{QStringLiteral("unrtf"), QStringLiteral("unrtf --text, one per document")};
    unrtf.present = !QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty();
    unrtf.processes = n;
    unrtf.perDocument = true;
    if (unrtf.present) {
        timeConversion(
            unrtf, scratch, reps, perDocument([](const QString& f, const QString& out) {
                // unrtf writes its text to standard output, so here the output file is the
                // process's stdout instead of an argument.
                return runProcess({QStringLiteral("unrtf"), QStringLiteral("--text"), f}, out);
            }));
    }
    peers.push_back(unrtf);

    PeerFigures office{QStringLiteral("soffice"),
                       QStringLiteral("soffice --headless --convert-to txt:Text, all in one")};
    office.present = !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    office.processes = 1;
    if (office.present) {
        // A profile folder inside the scratch folder keeps the run apart from an office session
        // that is already open and from the user's settings. The option takes a URL, not a path,
        // hence the conversion.
        const QString profile =
            QUrl::fromLocalFile(scratch + QStringLiteral("/office-profile")).toString();
        // The untimed warm-up run also creates the profile.
        timeConversion(office, scratch, std::max(1, reps / 2), [&](const QString& outDir) {
            return runProcess(
                QStringList{QStringLiteral("soffice"),
                            QStringLiteral("-env:UserInstallation=") + profile,
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("txt:Text"), QStringLiteral("--outdir"), outDir} +
                    files,
                QStringLiteral("/dev/null"));
        });
    }
    peers.push_back(office);
    return peers;
}

// --- pages as PDF -------------------------------------------------------------------------------

struct PdfFigures {
    int largest = 0;               // its number
    std::vector<double> largestMs; // SavePdf of the largest document, per run
    double allMs = 0;              // every document one after another
    qsizetype largestBytes = 0;
    qsizetype officeBytes = 0; // LibreOffice's PDF of the same RTF, 0 when not measured
};

// Saves the largest document several times, then every document once, and on request has
// LibreOffice convert the largest one to compare the sizes. `docs` must not be empty and must
// already carry its sizes from measureReader.
PdfFigures measurePdf(const std::vector<DocFigures>& docs, const QString& scratch, bool office)
{
    PdfFigures f;
    const auto largest =
        std::max_element(docs.begin(), docs.end(), [](const DocFigures& a, const DocFigures& b) {
            return a.bytes < b.bytes;
        });
    f.largest = largest->number;
    const QString ours = scratch + QStringLiteral("/ours.pdf");
    QTextDocument document;
    rtf::read(documents::documentBytes(f.largest), document);
    for (int run = 0; run <= 5; ++run) { // the first run loads the fonts and is not counted
        QElapsedTimer timer;
        timer.start();
        // Each run saves the same document over the same file, so the size read after the loop is
        // that of the last run.
        handling::SavePdf(document, ours);
        if (run > 0)
            f.largestMs.push_back(ms(timer));
    }
    f.largestBytes = QFileInfo(ours).size();
    QElapsedTimer all;
    all.start();
    // Unlike the runs above, this total includes reading each document, since a document has to be
    // read before it can be saved; it is measured once, without a median.
    for (const DocFigures& d : docs) {
        QTextDocument each;
        rtf::read(documents::documentBytes(d.number), each);
        handling::SavePdf(each, scratch + QStringLiteral("/each.pdf"));
    }
    f.allMs = ms(all);
    if (office) {
        const QString rtfPath = scratch + QStringLiteral("/largest.rtf");
        QFile out(rtfPath);
        if (out.open(QIODevice::WriteOnly))
            out.write(documents::documentBytes(f.largest));
        out.close();
        const Run run = runProcess({QStringLiteral("soffice"), QStringLiteral("--headless"),
                                    QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                    QStringLiteral("--outdir"), scratch, rtfPath},
                                   scratch + QStringLiteral("/soffice.out"));
        // The size stays 0 if the program is absent or fails, and the report then shows "not
        // measured" and leaves the verdict empty.
        if (run.ok)
            f.officeBytes = QFileInfo(scratch + QStringLiteral("/largest.pdf")).size();
    }
    return f;
}

// --- the report ---------------------------------------------------------------------------------

struct Options {
    int rounds = 9;
    bool peers = true;
    bool startup = true;
    bool readerOnly = false;
    bool figures = false;
    bench::Mode mode = bench::Mode::Quiet;
};

// The targets: the slowest document's click, the median start-up (looser on two cores or under
// load) and the peak resident memory.
constexpr double ClickTargetMs = 8;
constexpr double MemoryTargetMb = 40;
// The limit follows the mode the measurements ran in: a median of 60 ms misses the 50 ms of a
// quiet machine but meets the 80 ms allowed when pinned or loaded. runModes passes this function
// to its table as the target of the start-up row.
double startupTargetMs(bench::Mode mode)
{
    return mode == bench::Mode::Quiet ? 50 : 80;
}

// The 1, 5 and 15 minute load averages: others' work on the machine shows in the timings.
QString loadAverage()
{
    const QList<QByteArray> fields = readFile(QStringLiteral("/proc/loadavg")).split(' ');
    // Only the first three fields are averages; the rest of the line is about processes and is
    // dropped. The function is called at both ends of a run, so a rise in between can be seen.
    return fields.size() >= 3 ? QString::fromUtf8(fields[0] + ' ' + fields[1] + ' ' + fields[2])
                              : QStringLiteral("unknown");
}

// Runs the measurements one after another and prints only when they are done. The reader comes
// first because it fills in the sizes the later ones need, and `docs` carries the results from one
// to the next. The return value is 0, or 1 if the window measurement recorded faults; a missed
// target or a failed start-up run does not change it.
int runHarness(const Options& options)
{
    // Taken before the benchmark does any work of its own, so that it shows what the machine was
    // busy with beforehand.
    const QString loadAtStart = loadAverage();
    std::vector<DocFigures> docs;
    for (int number : Numbers)
        docs.push_back(DocFigures{number});

    // Three counted passes are used when only the reader is wanted, for a quick answer, and 15 for
    // the full report.
    measureReader(docs, options.readerOnly ? 3 : 15);
    if (options.readerOnly) {
        for (const DocFigures& d : docs)
            std::printf("DOC_%-4d %8.3f ms\n", d.number, d.readMs);
        return 0;
    }
    const WindowFigures window = measureWindow(docs, options.rounds);

    QTemporaryDir scratchDir;
    const QString scratch = scratchDir.path();
    StartupFigures startup;
    if (options.startup)
        startup = measureStartup(QStringLiteral(COURT_BENCH_STARTUP), scratch, 20);

    const PdfFigures pdf = measurePdf(docs, scratch, options.peers);

    // The peers read the files the build generated, which are the embedded bytes.
    QStringList files;
    for (const DocFigures& d : docs)
        files << QStringLiteral(COURT_BENCH_RTF_DIR "/") + documents::resourceName(d.number);
    std::vector<PeerFigures> peers;
    if (options.peers)
        peers = measurePeers(files, QStringLiteral(COURT_BENCH_RTF2TEXT), scratch, 5);

    // --- per document
    qsizetype total = 0;
    for (const DocFigures& d : docs)
        total += d.bytes;
    std::printf("\nCourt samples benchmark, %s\n",
                qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)));
    std::printf("machine: %u CPUs (nproc), %s, %.1f GB memory; Qt %s, QPA %s\n",
                std::thread::hardware_concurrency(), qPrintable(cpuModel()), memoryGb(), qVersion(),
                qPrintable(QGuiApplication::platformName()));
    std::printf("load average at the start and the end: %s / %s\n", qPrintable(loadAtStart),
                qPrintable(loadAverage()));
    std::printf("mode: %s\n", qPrintable(bench::modeName(options.mode)));
    std::printf("%zu documents, %.1f KB of RTF in all\n\n", docs.size(), double(total) / 1024);

    std::printf("per document (median of runs; select = click to laid-out, painted page)\n");
    std::printf("  doc      RTF KB   read ms     MB/s   text ms   select ms (max)\n");
    for (const DocFigures& d : docs) {
        std::printf("  DOC_%-4d %6.1f %9.3f %8.2f %9.3f %9.3f (%6.3f)\n", d.number,
                    double(d.bytes) / 1024, d.readMs, mbPerS(d.bytes, d.readMs), d.textMs,
                    d.selectMs, d.selectMaxMs);
    }

    // --- summary
    std::vector<double> read, rate, select, text;
    for (const DocFigures& d : docs) {
        read.push_back(d.readMs);
        rate.push_back(mbPerS(d.bytes, d.readMs));
        select.push_back(d.selectMs);
        text.push_back(d.textMs);
    }
    // The click target is checked against the worst of the per-document medians: one slow document
    // misses it, however quick the others are, but one slow run of a document does not.
    const double slowestSelect = maxOf(select);
    std::printf("\nsummary (over documents: median and slowest of the per-document medians)\n");
    std::printf("  %-44s %10s %10s   %-12s %s\n", "measure", "median", "slowest", "target",
                "verdict");
    std::printf("  %-44s %10.3f %10.3f\n", "reader: rtf::read, ms per document", median(read),
                maxOf(read));
    // For a rate the lowest value is the slowest, so this column takes the minimum where the other
    // rows take the maximum.
    std::printf("  %-44s %10.2f %10.2f\n", "reader: throughput, MB/s (slowest = lowest)",
                median(rate), *std::min_element(rate.begin(), rate.end()));
    std::printf("  %-44s %10.3f %10.3f\n", "reader: rtf::toPlainText, ms per document",
                median(text), maxOf(text));
    std::printf("  %-44s %10.3f %10.3f   %-12s %s\n", "select: click to laid-out page, ms",
                median(select), slowestSelect,
                qPrintable(QStringLiteral("< %1 ms").arg(ClickTargetMs)),
                verdict(slowestSelect < ClickTargetMs));
    const StageFigures& st = window.stages;
    std::printf("  %-44s %10.3f %10.3f\n", "  off the click: write the working file, ms",
                median(st.extract), maxOf(st.extract));
    std::printf("  %-44s %10.3f %10.3f\n", "  stage: read the document into the view, ms",
                median(st.read), maxOf(st.read));
    std::printf("  %-44s %10.3f %10.3f\n", "  stage: first page laid out and painted, ms",
                median(st.paint), maxOf(st.paint));
    std::printf("  %-44s %10.3f %10.3f\n", "  after it, in idle time: the rest laid out, ms",
                median(st.rest), maxOf(st.rest));
    const WalkFigures& w = window.walk;
    std::printf("  %-44s %10.3f %10.3f\n",
                qPrintable(QStringLiteral("arrow walk: %1 steps (%2 documents), ms per step")
                               .arg(w.steps)
                               .arg(w.documentsShown)),
                w.stepMedianMs, w.stepMaxMs);
    std::printf("  %-44s %10.1f\n", "arrow walk: total, ms", w.totalMs);
    const SearchFigures& sf = window.search;
    const double keyMedian = median(sf.keystrokes), keySlowest = maxOf(sf.keystrokes);
    // Two limits have to hold together: a median below 2 ms and no single keystroke of 8 ms or
    // more. With a median of 1.2 and a slowest of 9 the verdict is MISSED.
    std::printf("  %-44s %10.3f %10.3f   %-12s %s\n",
                qPrintable(QStringLiteral("search: keystroke to filtered tree, ms (%1)")
                               .arg(sf.keystrokes.size())),
                keyMedian, keySlowest, "< 2 / < 8 ms", verdict(keyMedian < 2 && keySlowest < 8));
    std::printf("  %-44s %10.3f %10.3f\n", "  of which filtering the tree, ms",
                median(sf.filtering), maxOf(sf.filtering));
    std::printf("  %-44s %10.2f %10.2f\n", "search: building the index, ms", median(sf.indexBuild),
                maxOf(sf.indexBuild));
    const FillFigures& ff = window.fill;
    std::printf("  %-44s %10.3f %10.3f\n", "fill-in: click to page, the panel shown, ms",
                median(ff.select), maxOf(ff.select));
    std::printf("  %-44s %10.3f %10.3f\n", "fill-in: then the panel's fields built, ms",
                median(ff.build), maxOf(ff.build));
    const double typedSlowest = maxOf(ff.keystroke);
    std::printf("  %-44s %10.3f %10.3f   %-12s %s\n",
                "fill-in: typed character to painted view, ms", median(ff.keystroke), typedSlowest,
                "< 8 ms", verdict(typedSlowest < 8));
    std::printf("  %-44s %10.3f %10.3f\n",
                qPrintable(QStringLiteral("fill-in: filled export of DOC_%1 (%2 blanks), ms")
                               .arg(ff.largest)
                               .arg(ff.blanks)),
                median(ff.exportMs), maxOf(ff.exportMs));
    if (!w.complete)
        std::printf("  the walk stopped before the end of the tree\n");

    bool startupOk = false, memoryOk = false;
    if (options.startup) {
        // Without a successful run there is nothing to take a median of, and the zeros would pass
        // as met targets, so these rows are left out and only the failures are mentioned.
        if (startup.runs > 0) {
            const double startupTarget = startupTargetMs(options.mode);
            startupOk = median(startup.shown) < startupTarget;
            memoryOk = median(startup.hwmMb) < MemoryTargetMb;
            std::printf("  %-44s %10.1f %10.1f   %-12s %s\n",
                        qPrintable(QStringLiteral("start-up: to first shown window, ms (%1 runs)")
                                       .arg(startup.runs)),
                        median(startup.shown), maxOf(startup.shown),
                        qPrintable(QStringLiteral("< %1 ms").arg(startupTarget)),
                        verdict(startupOk));
            std::printf("  %-44s %10.1f %10.1f\n", "start-up: the same from /proc start time",
                        median(startup.shownStat), maxOf(startup.shownStat));
            std::printf("  %-44s %10.2f %10.2f\n",
                        "start-up: then the first click, largest doc, ms", median(startup.select),
                        maxOf(startup.select));
            std::printf("  %-44s %10.1f %10.1f\n", "start-up: whole process, spawn to exit, ms",
                        median(startup.wall), maxOf(startup.wall));
            std::printf("  %-44s %10.1f %10.1f   %-12s %s\n", "peak resident memory (VmHWM), MB",
                        median(startup.hwmMb), maxOf(startup.hwmMb),
                        qPrintable(QStringLiteral("< %1 MB").arg(MemoryTargetMb)),
                        verdict(memoryOk));
        }
        if (startup.failed > 0)
            std::printf("  start-up: %d runs failed\n", startup.failed);
    }
    std::printf(
        "  %-44s %10.1f %10.1f   %-12s %s\n",
        qPrintable(QStringLiteral("PDF of the largest document (DOC_%1), ms").arg(pdf.largest)),
        median(pdf.largestMs), maxOf(pdf.largestMs), "< 300 ms",
        verdict(median(pdf.largestMs) < 300));
    std::printf("  %-44s %10.1f\n",
                qPrintable(QStringLiteral("PDF of all %1 documents in turn, ms").arg(docs.size())),
                pdf.allMs);
    const QString office =
        pdf.officeBytes > 0
            ? QStringLiteral("LibreOffice's %1").arg(double(pdf.officeBytes) / 1024, 0, 'f', 1)
            : QStringLiteral("LibreOffice's not measured");
    // A PDF of the same size still counts as met. The verdict depends on a LibreOffice size being
    // there, so that a missing one is not compared as 0.
    std::printf("  %-44s %10.1f %10s   %-12s %s\n",
                qPrintable(QStringLiteral("PDF size of the largest, KB (%1)").arg(office)),
                double(pdf.largestBytes) / 1024, "", "<= LibreOffice",
                pdf.officeBytes > 0 ? verdict(pdf.largestBytes <= pdf.officeBytes) : "");

    // --- peers
    if (options.peers) {
        // These two positions are set by the order in which measurePeers adds its results; both
        // rows are always present, even with no other converter installed.
        const PeerFigures& ours = peers[0];
        const PeerFigures& oursEach = peers[1];
        std::printf("\nplain text from the %zu generated RTF files, whole processes (median)\n",
                    docs.size());
        std::printf("  %-9s %-52s %5s %10s %7s %8s %9s %9s\n", "converter", "how", "procs",
                    "total ms", "texts", "readable", "x ours", "x ours*");
        double fastestPeer = 0;
        QString fastestName;
        for (const PeerFigures& p : peers) {
            if (!p.present) {
                std::printf("  %-9s %-52s  not installed, left out\n", qPrintable(p.name),
                            qPrintable(p.how));
                continue;
            }
            // Compares like with like, so that the cost of starting a process for each file does
            // not flatter us. If ours takes 10 ms in one process and 100 ms per document, a
            // per-document converter at 300 ms shows 30 under "x ours" and 3 under "x ours*".
            const double like = p.perDocument ? oursEach.ms : ours.ms;
            std::printf("  %-9s %-52s %5d %10.1f %3d/%-3zu %8d %9.2f %9.2f%s\n", qPrintable(p.name),
                        qPrintable(p.how), p.processes, p.ms, p.outputs, docs.size(), p.readable,
                        p.ms / ours.ms, p.ms / like, p.ok ? "" : "  (exit status not 0)");
            // Our own two rows are printed with the others but must not be candidates for the
            // fastest peer.
            if (p.name.startsWith(QStringLiteral("ours")))
                continue;
            // A time of 0 stands for "none found yet", so the first installed converter is taken
            // as it is and later ones only if they are faster.
            if (fastestPeer == 0 || p.ms < fastestPeer) {
                fastestPeer = p.ms;
                fastestName = p.name;
            }
        }
        std::printf("  x ours: the converter's time over ours all in one process; x ours*: over "
                    "ours run the same\n  way (one process per document for pandoc and unrtf). "
                    "Per-document times are the sum of\n  sequential spawn-to-exit times. "
                    "readable: texts holding Cyrillic letters as UTF-8.\n");
        if (fastestPeer > 0) {
            // Divides by our time in a single process, whichever way the fastest peer was run.
            const double ratio = fastestPeer / ours.ms;
            std::printf(
                "  %-44s %10.2f %10s   %-12s %s\n",
                qPrintable(
                    QStringLiteral("reader vs fastest peer (%1), times faster").arg(fastestName)),
                ratio, "", ">= 5x", verdict(ratio >= 5));
        }
    }

    // The keys are a contract with runModes, which looks them up by name in this output; renaming
    // one on one side only would turn its row into dashes. The start-up keys are left out when
    // there are no successful runs, so that the reader sees a missing value and not 0.
    if (options.figures) {
        std::printf("\nclick_median_ms=%.3f\nclick_slowest_ms=%.3f\n", median(select),
                    slowestSelect);
        std::printf("write_slowest_ms=%.3f\n", maxOf(st.extract));
        if (startup.runs > 0)
            std::printf("startup_median_ms=%.2f\nrss_median_mb=%.2f\n", median(startup.shown),
                        median(startup.hwmMb));
        // Only the first field, the one-minute average, is written, because the value has to parse
        // as a single number.
        std::printf("load_end=%s\n", qPrintable(loadAverage().section(u' ', 0, 0)));
    }

    if (!window.faults.isEmpty()) {
        std::printf("\nfaults:\n");
        for (const QString& f : window.faults)
            std::printf("  %s\n", qPrintable(f));
        return 1;
    }
    return 0;
}

// Runs the window and start-up measurements once in each mode, each in a fresh process of this
// program, and prints their figures side by side against the targets.
int runModes(int rounds)
{
    // The link gives the absolute path of the running program, so the children are the same binary
    // even if this one was started by a relative name or through PATH.
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // The order is tied to the column headings below and to `outputs`, which is filled in the same
    // order and read with the same index.
    const QList<bench::Mode> modes{bench::Mode::Quiet, bench::Mode::Pinned, bench::Mode::Loaded};
    QTemporaryDir scratch;
    std::vector<QByteArray> outputs;
    for (const bench::Mode mode : modes) {
        const QString out = scratch.filePath(bench::modeName(mode) + QStringLiteral(".out"));
        std::fprintf(stderr, "court-bench: measuring %s\n", qPrintable(bench::modeName(mode)));
        // The exit status is not looked at: a child with faults may still have written its
        // figures, and one that wrote none shows up as dashes. The modes run one after another,
        // since running at the same time they would load each other.
        runProcess({self, QStringLiteral("--mode"), bench::modeName(mode),
                    QStringLiteral("--no-peers"), QStringLiteral("--figures"),
                    QStringLiteral("--rounds"), QString::number(rounds)},
                   out);
        outputs.push_back(readFile(out));
    }

    std::printf("\nthree modes side by side (each in a process of its own): quiet as the machine "
                "is;\npinned to two cores; loaded, beside a busy loop on every core but one and a "
                "writer\nof large synced files, all started and stopped by the benchmark\n");
    std::printf("machine: %u CPUs (nproc), %s; load average now %s\n",
                std::thread::hardware_concurrency(), qPrintable(cpuModel()),
                qPrintable(loadAverage()));
    std::printf("  %-42s %9s %9s %9s   %s\n", "measure", "quiet", "pinned", "loaded", "target");
    bool allMet = true;
    // Prints one measure across the modes by looking its key up in each child's output. An empty
    // `target` makes the row information only. With a target, a value equal to the limit is a
    // miss, and so is an absent one: a mode that gave no figure cannot count as having met it.
    const auto row = [&](const char* label, const char* key, const char* unit,
                         const std::function<double(bench::Mode)>& target) {
        std::printf("  %-42s", label);
        for (int i = 0; i < modes.size(); ++i) {
            const auto value = valueOf(outputs[std::size_t(i)], key);
            if (value)
                std::printf(" %9.2f", *value);
            else
                std::printf(" %9s", "-");
            if (target && (!value || *value >= target(modes[i])))
                allMet = false;
        }
        // The pinned target is printed for the loaded mode as well, which holds because
        // startupTargetMs treats the two alike and the other targets are constants. Giving the
        // loaded mode a limit of its own would need a change here.
        if (target)
            std::printf("   < %g %s (quiet), < %g (pinned, loaded)\n", target(bench::Mode::Quiet),
                        unit, target(bench::Mode::Pinned));
        else
            std::printf("\n");
    };
    row("click to laid-out page, slowest doc, ms", "click_slowest_ms", "ms",
        [](bench::Mode) { return ClickTargetMs; });
    row("click to laid-out page, median doc, ms", "click_median_ms", "ms", {});
    row("writing the working file (off the click), slowest", "write_slowest_ms", "ms", {});
    row("start-up to first shown window, median, ms", "startup_median_ms", "ms", startupTargetMs);
    row("peak resident memory, median, MB", "rss_median_mb", "MB",
        [](bench::Mode) { return MemoryTargetMb; });
    row("load average (1 min) at the end", "load_end", "", {});
    std::printf("  targets in all three modes: %s\n", verdict(allMet));
    return 0; // a report: missed targets are figures, not faults
}

} // namespace

// Reads the options, prepares the environment and only then creates the application, because the
// platform plugin, HOME and the processor binding have to be in place before Qt starts. Exit
// status 2 stands for a bad argument or a condition that could not be set up, 1 for faults during
// measuring.
int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    Options options;
    bool modes = false;
    for (int i = 0; i < args.size(); ++i) {
        // The value is consumed by the ++i. Text that is no number converts to 0 and is raised to
        // 1, so there is at least one counted round after the warm-up. A final --rounds with no
        // value fails the second condition and ends up as an unknown argument.
        if (args[i] == QStringLiteral("--rounds") && i + 1 < args.size())
            options.rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QStringLiteral("--no-peers"))
            options.peers = false;
        else if (args[i] == QStringLiteral("--no-startup"))
            options.startup = false;
        else if (args[i] == QStringLiteral("--reader-only"))
            options.readerOnly = true;
        else if (args[i] == QStringLiteral("--figures"))
            options.figures = true;
        else if (args[i] == QStringLiteral("--modes"))
            modes = true;
        else if (args[i] == QStringLiteral("--mode") && i + 1 < args.size() &&
                 bench::parseMode(args[i + 1], &options.mode))
            ++i;
        else {
            // Also reached by --mode with a missing or unrecognised name, since its condition
            // includes the parsing; the message then names --mode itself.
            std::fprintf(stderr, "court-bench: unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
    }

    // Returns before HOME and the mode are dealt with, because this process only starts others and
    // prints; each child goes through the rest of main and sets up its own.
    if (modes)
        return runModes(options.rounds);

    // The window writes its working file under HOME; keep that, and everything the child
    // processes write there, out of the real home folder.
    QTemporaryDir home;
    // Changes the environment of this process, from which runProcess copies, so the start-up
    // program and the converters get the same temporary home as the window.
    qputenv("HOME", QFile::encodeName(home.path()));
    // A platform chosen by the caller is respected; otherwise the offscreen plugin lets the window
    // open on a machine without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both conditions are set up before the first thread exists: threads and children inherit
    // the cores, and the load's process is forked from a single-threaded one.
    if (options.mode == bench::Mode::Pinned && !bench::pinToTwoCores()) {
        std::fprintf(stderr, "court-bench: cannot pin to two cores\n");
        return 2;
    }
    // Declared after `home` and before the application, so on return the application goes first,
    // then the load, and the folder the load was given is removed last.
    std::unique_ptr<bench::Load> load;
    if (options.mode == bench::Mode::Loaded) {
        load = std::make_unique<bench::Load>(home.path(), 900);
        if (!load->running()) {
            std::fprintf(stderr, "court-bench: cannot start the load\n");
            return 2;
        }
    }
    QApplication application(argc, argv);
    return runHarness(options);
}
