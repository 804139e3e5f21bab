#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>

namespace ui {

// `faces` with the first that the font database holds in front: a font asks for that one alone,
// where asking for a missing face first has the database look for it in vain every time.
inline QStringList presentFirst(QStringList faces)
{
    const QStringList present = QFontDatabase::families();
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (present.contains(faces[i], Qt::CaseInsensitive)) {
            faces.move(i, 0);
            break;
        }
    }
    return faces;
}

// The window's fonts are the classic Windows faces. Where a face is missing (it is on Linux),
// a free face with the same metrics stands in, so texts keep the widths the layout was made for.
inline QFont uiFont(const QString& family, int points)
{
    static const QStringList sans =
        presentFirst({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    static const QStringList serif =
        presentFirst({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    QFont font(family, points);
    if (family == QStringLiteral("MS Sans Serif"))
        font.setFamilies(sans);
    else if (family == QStringLiteral("Times New Roman"))
        font.setFamilies(serif);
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
