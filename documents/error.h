#pragma once

#include <QString>

#include <exception>

namespace documents {

// An error the user is told about. Handlers let it travel up to the one place that shows the
// error box; `message()` is the text shown there.
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A request that cannot be met as things stand, with nothing broken (Send with a category
// selected): the user is told what to do, as information rather than as an error.
class Slip : public Error {
public:
    using Error::Error;
};

} // namespace documents
