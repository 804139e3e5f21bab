#pragma once

#include <QLocale>

namespace ui {

// Makes the interface speak the system's language where the program has a translation for it,
// Kazakh or Russian, with Qt's own texts (its dialogs and buttons) in the same language where
// Qt's translations are installed; any other language keeps the English texts. The language is
// the one the environment names (LC_ALL, LC_MESSAGES, LANG, as QLocale reads them), whether or
// not the C library's locale for it is installed. Call once, after the application object is
// made and before any window is. Returns the interface's language.
QLocale installTranslations();

// The language installTranslations chose: English until it runs.
QLocale interfaceLocale();

} // namespace ui
