#pragma once

#include <QString>

namespace ui {

// When the samples were last checked against the law in force: the start text says so, and it
// is the one place that knows.
inline constexpr int LawCheckedYear = 2026;
inline constexpr int LawCheckedMonth = 12;

// What the empty view holds while no document is shown, as HTML in the interface's language:
// what the program is, how to pick a sample, fill it in and send or print it, that the samples
// are no legal advice, and when they were checked against the law.
QString startText();

} // namespace ui
