#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace documents {

// Keeps the working file in line with the selected document without making the caller wait
// for the disk. Each write(number) asks for WorkFile() to hold document `number`; a worker
// thread writes it as ExtractDocument does (beside it, then renamed into place). When several
// are asked for while one is being written, only the latest is written next: the earlier ones
// would be replaced at once. A write that fails is reported to the failure handler, on the
// worker thread, with ExtractDocument's message; a superseded request is not reported.
class WorkFileWriter {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    explicit WorkFileWriter(FailureHandler onFailure = {});
    // Finishes the write asked for last, then stops the worker.
    ~WorkFileWriter();
    WorkFileWriter(const WorkFileWriter&) = delete;
    WorkFileWriter& operator=(const WorkFileWriter&) = delete;

    void write(int number);
    // Returns once every write asked for so far is done (written, or failed and reported).
    void wait();

private:
    void run();

    FailureHandler m_onFailure;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_pending = 0; // the document to write next, 0 for none
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker; // last: it starts once the rest exists
};

} // namespace documents
