#pragma once

#include <QLabel>
#include <QString>

// Makes label the name of field: the label becomes its buddy, and its caption, on one line, the
// name a screen reader gives the field. spoken replaces the caption where the caption alone is
// not enough to tell the field from its neighbours.
inline void nameByLabel(QWidget* field, QLabel* label, const QString& spoken = {})
{
    if (label) label->setBuddy(field);
    const QString name = spoken.isEmpty() && label ? label->text() : spoken;
    field->setAccessibleName(name.simplified());
}
