#include "shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace handling {

bool DesktopShell::open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace handling
