#pragma once

#include <QObject>

class QWidget;

// Closes a window on Escape as a dialog does: when no control of the window takes the key first.
// A button with the Cancel shortcut that is enabled (a run under way) takes it; a held key's
// repeats never close the window, so a press that cancelled cannot also close.
class EscapeCloser : public QObject {
    Q_OBJECT
public:
    explicit EscapeCloser(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

// Makes Escape close window (see EscapeCloser).
void closeOnEscape(QWidget& window);
