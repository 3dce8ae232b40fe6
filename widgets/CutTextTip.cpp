#include "widgets/CutTextTip.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

CutTextTip::CutTextTip(QLabel& label) : QObject(&label), label_(label)
{
    label.installEventFilter(this);
}

bool CutTextTip::textIsCut() const
{
    // Measured as the label lays its text out, line breaks and wrapping included, in the room
    // its contents have when the pointer rests on it, not when it was built.
    const int margin = label_.margin();
    const QRect room = label_.contentsRect().adjusted(margin, margin, -margin, -margin);
    int flags = static_cast<int>(label_.alignment());
    if (label_.wordWrap()) flags |= Qt::TextWordWrap;
    const QRect needed = label_.fontMetrics().boundingRect(room, flags, label_.text());
    return needed.width() > room.width() || needed.height() > room.height();
}

bool CutTextTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &label_ || event->type() != QEvent::ToolTip || !textIsCut()) return false;
    // Markup in the text is shown as typed; pre-wrap keeps its spaces and still wraps a reply
    // longer than the screen is wide.
    const QString whole = QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                          label_.text().toHtmlEscaped() + QStringLiteral("</p>");
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, &label_, label_.rect());
    return true;
}

void showWholeTextWhenCut(QLabel& label)
{
    new CutTextTip(label);
}
