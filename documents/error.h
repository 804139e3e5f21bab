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

} // namespace documents
