#pragma once

#include "handling/shell.h"

#include <QStringList>

// Stands in for the system shell in tests: records each open request and answers as told.
class RecordingShell final : public handling::Shell {
public:
    bool open(const QString& path) override
    {
        opened.append(path);
        return accepts;
    }

    // The desktop's refusal arriving after open() returned.
    void refuseLater(const QString& path) { refusedLater(path); }

    QStringList opened;
    bool accepts = true;
};
