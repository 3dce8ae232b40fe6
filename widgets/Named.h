#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

// Gives a new control its object name and, optionally, its place.
template <typename W> W* named(W* widget, const char* name, const QRect& geometry = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (geometry.isValid()) widget->setGeometry(geometry);
    return widget;
}

inline QFont boldened(QFont font)
{
    font.setBold(true);
    return font;
}

// Gives a label a fixed pair of colours, text and background, through its palette (cheaper than a
// style sheet). Both are always set, so that the pair stays readable under any theme.
template <typename W> void colour(W* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
}
