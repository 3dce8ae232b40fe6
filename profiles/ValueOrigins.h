#pragma once

#include "link/DispatchedReply.h"
#include "profiles/ProfileFile.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <map>

class QWidget;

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
    explicit ValueOrigins(const QWidget& screen, QObject* parent = nullptr);

    // A run that reads every setting (Read all, or the read-back of Write all) began. From its
    // first reply on, every value counts as unread until a reply of the run fills it; a run that
    // took in nothing leaves the values' origins as they were.
    void runStarted();
    // readAt: when a complete run ended, ISO 8601 UTC.
    void runEnded(bool complete, const QString& readAt);
    // The pages now show profile's settings.
    void opened(const Profile& profile);
    void replyDispatched(const DispatchedReply& reply);

    // A line a value that cannot go into a profile, naming it and why; empty when none.
    QStringList problems() const;
    // What a profile of the values shown now says of where they came from.
    Source source() const;

private:
    enum class Basis { Console, Read, Opened };
    // A value a reply filled that cannot vouch for it; absent for one that can.
    using Doubts = std::map<QString, QString>;

    void forgetAll(const QString& why);
    void take(const QString& key, const QByteArray& field);

    const QWidget& screen_;
    Basis basis_ = Basis::Console;
    bool running_ = false;
    bool startPending_ = false; // the run has taken in no reply yet
    Doubts doubts_;
    QJsonObject taken_; // the values as read or opened, to find those edited since
    std::map<QString, QString> identity_;
    std::optional<QString> readAt_;
    QStringList editedBefore_; // what an opened profile says was edited
};

} // namespace profiles
