#pragma once

#include "session/Decoded.h"
#include "session/ValueReader.h"

#include <QJsonObject>
#include <QJsonValue>
#include <array>
#include <optional>

class QWidget;

// The one place where the window's controls meet the controller's values: a reply's values
// reach the controls here, and a request is built here from what the controls show at that
// moment (an edit being typed in ends its editing first, as a press of its page's button does).
class SettingsBinding : public session::ValueReader {
public:
    // The controls are found by their object names among the window's children, when first used.
    explicit SettingsBinding(QWidget& window);

    // Puts each value into its control as a user's entry would, in order; a number that is no
    // number, or lies outside its bounds, goes in as the text that arrived, for the edit to mark.
    void apply(const session::Decoded& decoded);

    int number(session::Key key) override;
    bool flag(session::Key key) override;
    int mode() override;
    QString address(session::Key key) override;

    // What a setting's control shows now, as a profile holds it, without ending any editing: an
    // edit whose text is not a whole number gives the text, a mode with none selected null.
    QJsonValue shown(session::Key key);
    // Every setting a profile carries, as shown.
    QJsonObject shownValues();
    // Puts a profile's value (one the profile's checks accept) into its control, as a user's
    // entry would.
    void put(session::Key key, const QJsonValue& value);
    // The text a reply left in a number's edit that the edit could not show as it stands.
    std::optional<QString> refusedText(session::Key key);

private:
    template <typename W> W* control(session::Key key);

    QWidget& window_;
    std::array<QWidget*, session::KeyCount> controls_{};
};
