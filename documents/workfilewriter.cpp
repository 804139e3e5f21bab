#include "documents/workfilewriter.h"

#include "documents/documentstore.h"
#include "documents/error.h"

#include <exception>

namespace documents {

WorkFileWriter::WorkFileWriter(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure)), m_worker([this] { run(); })
{
}

WorkFileWriter::~WorkFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void WorkFileWriter::write(int number)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = number;
    }
    m_changed.notify_all();
}

void WorkFileWriter::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pending == 0 && !m_busy; });
}

void WorkFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pending != 0 || m_stopping; });
        if (m_pending == 0)
            return; // stopping, with nothing left to write
        const int number = m_pending;
        m_pending = 0;
        m_busy = true;
        lock.unlock();
        QString failure;
        try {
            ExtractDocument(number);
        } catch (const Error& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        lock.lock();
        // A failed write that a newer request already replaces is not worth a message.
        if (!failure.isEmpty() && m_pending == 0 && m_onFailure) {
            lock.unlock();
            m_onFailure(failure);
            lock.lock();
        }
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace documents
