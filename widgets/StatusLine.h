#pragma once

#include <QLabel>

// A window's line of status text, shown as plain text, that a screen reader hears: it keeps the
// accessible name it is given ("Status"), shows its text as its description and, when the text
// changes, raises the event Qt raises for a new description. Set the text through this class:
// QLabel::setText is not virtual.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
};
