#include "handling/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QUrl>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <thread>
#endif

namespace handling {
namespace {

// xdg-open either hands the file to the desktop and ends at once, or runs the program itself
// until the user closes it. Only an exit within this time says whether the file was opened; a
// later exit status is the word processor's own.
constexpr qint64 RefusalWindowMs = 15000;

} // namespace

QString cannotOpenMessage(const QString& path)
{
    return QCoreApplication::translate("handling",
                                       "Cannot open \"%1\": no program is registered for RTF "
                                       "files, or it could not be started.")
        .arg(QDir::toNativeSeparators(path));
}

QString cannotOpenFolderMessage(const QString& path)
{
    return QCoreApplication::translate("handling",
                                       "Cannot open the folder \"%1\": no file manager could be "
                                       "started. The file is there all the same.")
        .arg(QDir::toNativeSeparators(path));
}

bool DesktopShell::open(const QString& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices starts xdg-open detached and so reports success even when xdg-open finds
    // no program for the file; running it here lets its exit status be heard.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    auto started = std::make_shared<QElapsedTimer>();
    QObject::connect(opener, &QProcess::finished, opener,
                     [this, opener, path, started](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) &&
                             started->elapsed() < RefusalWindowMs)
                             refusedLater(path);
                         opener->deleteLater();
                     });
    started->start();
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
#elif defined(Q_OS_WIN)
    // Windows' own open request, made here rather than through QDesktopServices so that it does
    // not hang on the platform plugin; it answers at once, so there is no late refusal. It runs
    // on a thread of its own with COM set up, as the handlers it may load expect, since it can
    // pump window messages meanwhile.
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    HINSTANCE result = nullptr;
    std::thread([&file, &result] {
        if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
            result = ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            CoUninitialize();
        }
    }).join();
    // Above 32 is success; the rest are the reasons it refused (no program for the type, ...).
    return reinterpret_cast<quintptr>(result) > 32;
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

} // namespace handling
