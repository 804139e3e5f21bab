#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

// The window's fonts are the classic Windows faces. Where a face is missing (it is on Linux),
// a free face with the same metrics stands in, so texts keep the widths the layout was made for.
inline QFont uiFont(const QString& family, int points)
{
    QFont font(family, points);
    if (family == QStringLiteral("MS Sans Serif"))
        font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    else if (family == QStringLiteral("Times New Roman"))
        font.setFamilies({family, QStringLiteral("Liberation Serif")});
    return font;
}

} // namespace ui
