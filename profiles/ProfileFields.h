#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <vector>

class QWidget;

namespace profiles {

// How a setting is shown and how it travels in a profile.
enum class Kind {
    Number,  // a spin edit; a JSON whole number within the edit's bounds
    Flag,    // a check box; JSON true or false
    Mode,    // the three system-mode radio buttons; 0 Standard, 1 Steering, 2 TimeVend
    Address, // an IP-address edit; a JSON text in dotted decimal
};

// One setting that travels to the controller, as a profile holds it.
struct Setting {
    QString key;     // its name in the profile's "settings"
    QString control; // the form name of its control; unused for Mode
    Kind kind;
    bool network; // written by the network sequence
};

// Every setting a profile carries, in the order of the pages.
const std::vector<Setting>& settings();

// The setting named key, or nullptr.
const Setting* findSetting(const QString& key);

// What the controls show now, by key: a spin edit whose text is not a whole number gives the
// text, a mode with no button selected gives null.
QJsonObject shownValues(const QWidget& screen);
QJsonValue shownValue(const QWidget& screen, const Setting& setting);

// Why value cannot go into the setting's control; empty when it can.
QString refusal(const QWidget& screen, const Setting& setting, const QJsonValue& value);

// Puts value (one refusal() accepts) into the setting's control, as a user's entry would.
void apply(QWidget& screen, const Setting& setting, const QJsonValue& value);

// value as a person reads it in a list of differences.
QString display(const QJsonValue& value);

} // namespace profiles
