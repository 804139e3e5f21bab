#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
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

// The picture `name` of resources/icons. On a scaled screen it is drawn from its SVG at the size
// it is shown at, where Qt's SVG icon engine is installed; otherwise, and on a screen at its own
// size, it is the PNG (and its @2x twin). An unscaled screen never loads the engine, which would
// cost the start-up some milliseconds for nothing.
inline QIcon picture(const QString& name)
{
    QIcon icon;
    if (qApp && qApp->devicePixelRatio() > 1)
        icon.addFile(QStringLiteral(":/icons/%1.svg").arg(name));
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(name));
    return icon;
}

} // namespace ui
