#pragma once

#include "session/SettingKey.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class QWidget;

// The settings a profile carries, as JSON values by their profile names: what each may hold, how
// a person reads one, and how two sets of them compare.
namespace session {

class Settings;

// Why value cannot be key's value: empty when it can. A number is checked as the number it is.
QString refusal(const KeyInfo& key, const QJsonValue& value);
// The first setting of values that is missing or refused, as a message naming it; empty when
// every setting a profile carries is present and valid.
QString firstRefusal(const QJsonObject& values);
// value as a person reads it in a list of differences.
QString display(const QJsonValue& value);

// The settings a profile carries, as settings hold them.
QJsonObject profileValues(const Settings& settings);
// Puts values, every one valid, into settings.
void takeProfileValues(Settings& settings, const QJsonObject& values);

// Each setting a write carried (the network ones only when they were written) whose value read
// back differs, one line each: "price16: the profile has 160, the controller 1700".
QStringList differences(const QJsonObject& written, const QJsonObject& read, bool network);
// How many settings such a comparison looks at.
int comparedCount(bool network);

} // namespace session
