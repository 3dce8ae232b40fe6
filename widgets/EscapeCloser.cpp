#include "widgets/EscapeCloser.h"

#include <QKeyEvent>
#include <QWidget>

EscapeCloser::EscapeCloser(QWidget& window) : QObject(&window), window_(window)
{
    window.installEventFilter(this);
}

bool EscapeCloser::eventFilter(QObject* watched, QEvent* event)
{
    // A key the focused control leaves unused travels up to its window and arrives here.
    if (watched != &window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Cancel)) return false;
    if (!key->isAutoRepeat()) window_.close();
    return true;
}

void closeOnEscape(QWidget& window)
{
    new EscapeCloser(window);
}
