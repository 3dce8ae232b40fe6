/*
 * Loads a text resource into a read-only plain-text box whose tab stops are measured from the
 * width of a space in the box's font.
 */
#include "help/HelpMemo.h"

#include <QFile>
#include <QPlainTextEdit>

QString loadHelpText(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    // Only one break is dropped: a file ending in two keeps an empty last line.
    if (text.endsWith(u'\n')) text.chop(1);
    return text;
}

QPlainTextEdit* createHelpMemo(const QString& resourcePath, int spacesPerTab, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName("HelpMemo");
    // Reference text: read, scrolled and copied from, never changed; Tab moves on to "Ok".
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setTabChangesFocus(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Example: 16 spaces a tab with a 7 px space put tab stops every 112 px.
    memo->setTabStopDistance(spacesPerTab * QFontMetricsF(memo->font()).horizontalAdvance(u' '));
    memo->setPlainText(loadHelpText(resourcePath));
    return memo;
}
