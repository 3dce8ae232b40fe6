#include "widgets/PortSelector.h"

#include <QCollator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSerialPortInfo>
#include <algorithm>

PortSelector::PortSelector(const QString& initial, QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The list is filled each time it opens; scanning the system here would only slow start-up.
    choose(initial);
    connect(this, &QComboBox::activated, this, [this](int index) { pick(itemText(index)); });
    // Enter reaches the edit itself only when it is sent there directly; keyPressEvent takes it
    // on its way through the box.
    connect(lineEdit(), &QLineEdit::returnPressed, this, &PortSelector::confirmTyped);
}

void PortSelector::showPopup()
{
    emit clicked();
    const QString shown = currentText();
    refresh();
    setEditText(shown);
    QComboBox::showPopup();
}

void PortSelector::choose(const QString& name)
{
    chosen_ = name;
    if (currentText() != name) setEditText(name);
}

QString PortSelector::unconfirmedText() const
{
    const QString shown = currentText().trimmed();
    return shown == chosen_ ? QString() : shown;
}

void PortSelector::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken here: the combo box would report nothing for a name equal to its current
    // item, and a second time through activated() for any other name in its list.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirmTyped();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PortSelector::confirmTyped()
{
    const QString typed = currentText().trimmed();
    if (!typed.isEmpty()) pick(typed);
}

void PortSelector::pick(const QString& name)
{
    // With the list's own item current, the box does not report this name once more when the
    // edit's editing ends.
    if (const int index = findText(name); index >= 0 && index != currentIndex()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    choose(name);
    emit picked(name);
}

QStringList PortSelector::systemPorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    QCollator natural;
    natural.setNumericMode(true);
    std::sort(names.begin(), names.end(), natural);
    return names;
}

void PortSelector::refresh()
{
    const QSignalBlocker quiet(this);
    clear();
    addItems(systemPorts());
}
