#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {
namespace {

QLocale chosen(QLocale::English, QLocale::UnitedStates);
bool installed = false;

} // namespace

QLocale installTranslations()
{
    if (installed)
        return chosen;
    installed = true;
    const QLocale system = QLocale::system();
    auto* own = new QTranslator(QCoreApplication::instance());
    // The translations travel inside the program, as resources of their own.
    if (!own->load(system, QStringLiteral("court-samples"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return chosen;
    }
    chosen = QLocale(own->language());
    // Qt's own first: the translator installed last is asked first, and ours has the last word
    // on the few of Qt's texts it carries (for Kazakh, which Qt's translations lack).
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(chosen, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    return chosen;
}

QLocale interfaceLocale()
{
    return chosen;
}

} // namespace ui
