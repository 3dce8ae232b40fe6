#pragma once

#include "session/DispatchedReply.h"
#include "session/ProfileFile.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <map>

class SettingsBinding;

namespace profiles {

// Where the values on the pages came from, setting by setting: from one complete read, from an
// opened profile, edited on the console since, or from a reply that cannot vouch for them (one
// outside a read, with a bad checksum, short of fields, or holding a value no control can hold).
// A profile is saved only from values that one read or one profile gave, with that read's
// identity, so that it never mixes two controllers and never carries a value the controller did
// not send without saying so.
class ValueOrigins : public QObject {
    Q_OBJECT
public:
    // The values shown are the controls' of binding.
    explicit ValueOrigins(SettingsBinding& binding, QObject* parent = nullptr);

    // A run that reads every setting (Read all, or the read-back of Write all) began. From its
    // first reply on, every value counts as unread until a reply of the run fills it; a run that
    // took in nothing leaves the values' origins as they were.
    void runStarted();
    // readAt: when a complete run ended, ISO 8601 UTC.
    void runEnded(bool complete, const QString& readAt);
    // The pages now show profile's settings.
    void opened(const session::Profile& profile);
    void replyDispatched(const session::DispatchedReply& reply);

    // A line a value that cannot go into a profile, naming it and why; empty when none.
    QStringList problems() const;
    // What a profile of the values shown now says of where they came from.
    session::Source source() const;

private:
    enum class Basis { Console, Read, Opened };

    void forgetAll(const QString& why);
    void take(const session::Field& field);

    SettingsBinding& binding_;
    Basis basis_ = Basis::Console;
    bool running_ = false;
    bool startPending_ = false; // the run has taken in no reply yet
    // A value a reply filled that cannot vouch for it, with why; absent for one that can.
    std::map<session::Key, QString> doubts_;
    QJsonObject taken_; // the values as read or opened, to find those edited since
    std::map<session::Key, QString> identity_;
    std::optional<QString> readAt_;
    QStringList editedBefore_; // what an opened profile says was edited
};

} // namespace profiles
