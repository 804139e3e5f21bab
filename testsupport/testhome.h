#pragma once

#include "documents/documentstore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// A home folder of one test case's own, set as HOME, and no working folder yet.
//
// Elsewhere the working folder lies in HOME, so a new HOME is all a test case needs. On Windows
// it is the fixed C:\MIRVAL_DOCS, which no HOME moves: every test case starts without it and
// leaves none behind, and a folder the machine already had is moved aside when the first test
// case starts and put back when the test program ends. CTest runs the tests that use it one at a
// time there (court_add_qt_test's WORK_FOLDER).
namespace testsupport {

class TestHome {
public:
    TestHome()
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
#ifdef Q_OS_WIN
        static const SavedWorkFolder saved;
        removeWorkFolder();
#endif
    }
#ifdef Q_OS_WIN
    ~TestHome()
    {
        removeWorkFolder();
    }
#endif
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    bool isValid() const
    {
        return m_dir.isValid();
    }
    QString path() const
    {
        return m_dir.path();
    }
    QString filePath(const QString& name) const
    {
        return m_dir.filePath(name);
    }

private:
#ifdef Q_OS_WIN
    // The working folder, or a file a test put in its place.
    static void removeWorkFolder()
    {
        const QString folder = documents::WorkFolder();
        if (QFileInfo(folder).isDir())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }

    class SavedWorkFolder {
    public:
        SavedWorkFolder()
        {
            if (!QFileInfo::exists(folder()))
                return;
            // A copy left by a test program that did not end cleanly is never overwritten.
            if (QFileInfo::exists(aside()) || !QDir().rename(folder(), aside())) {
                std::fprintf(stderr, "cannot move %s aside to %s; the tests would change it\n",
                             qPrintable(QDir::toNativeSeparators(folder())),
                             qPrintable(QDir::toNativeSeparators(aside())));
                std::exit(2);
            }
            m_moved = true;
        }
        ~SavedWorkFolder()
        {
            if (!m_moved)
                return;
            removeWorkFolder();
            QDir().rename(aside(), folder());
        }
        SavedWorkFolder(const SavedWorkFolder&) = delete;
        SavedWorkFolder& operator=(const SavedWorkFolder&) = delete;

    private:
        static QString folder() { return documents::WorkFolder(); }
        static QString aside() { return folder() + QStringLiteral(" (kept while tests ran)"); }
        bool m_moved = false;
    };
#endif

    QTemporaryDir m_dir;
};

} // namespace testsupport
