#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace docgen {

// Why a source was refused; `line` counts from 1 (0 when the fault is not on a source line).
struct SourceError {
    int line = 0;
    QString reason;
};

// Turns one markup source (UTF-8 bytes, the markup of resources/documents/README.md) into a
// complete RTF document whose \info title is `title`. The result ends with its closing brace and
// depends on nothing but the two arguments.
std::optional<QByteArray> generate(QByteArrayView source, QStringView title, SourceError* error);

// The command line `docgen <number> <source> <output>` (arguments without the program name).
// Returns the exit status; on failure `message` holds the text for stderr, on success it is
// left empty. The output file is replaced whole or not at all.
int run(const QStringList& arguments, QString* message);

} // namespace docgen
