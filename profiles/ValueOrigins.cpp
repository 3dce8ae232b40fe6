#include "profiles/ValueOrigins.h"

#include "configuration/WireValues.h"
#include "link/CommandNames.h"
#include "profiles/ProfileFields.h"
#include "profiles/ReplyFields.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/SpinEdit.h"

#include <QWidget>

namespace profiles {
namespace {

// What identifies a controller, as a profile's "source" names it.
const QString IdentityKeys[] = {QStringLiteral("version"), QStringLiteral("serialNumber"),
                                QStringLiteral("macAddress")};

constexpr int ModeCount = 3;
constexpr qsizetype MaxDigits = 9; // more lie beyond every control's bounds

QString notReached()
{
    return QStringLiteral("was not read: the run stopped before it");
}

// The value a control shows when it holds what the controller's field says; undefined when no
// value of the control can.
QJsonValue meaning(const Setting& setting, const QByteArray& field)
{
    switch (setting.kind) {
    case Kind::Number: {
        const bool digits =
            !field.isEmpty() && field.size() <= MaxDigits &&
            std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? QJsonValue(field.toInt()) : QJsonValue(QJsonValue::Undefined);
    }
    case Kind::Flag:
        return isOnFlag(field.isEmpty() ? '\0' : field[0]);
    case Kind::Mode: {
        const int mode =
            systemModeOf(static_cast<std::uint8_t>(field.isEmpty() ? 0xFF : field[0]), ModeCount);
        return mode < 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue(mode);
    }
    case Kind::Address:
        if (const auto octets = IpAddressEdit::parse(QString::fromLatin1(field)))
            return QStringLiteral("%1.%2.%3.%4")
                .arg((*octets)[0])
                .arg((*octets)[1])
                .arg((*octets)[2])
                .arg((*octets)[3]);
        return QJsonValue::Undefined;
    }
    return QJsonValue::Undefined;
}

// The controller's own text, as the pages show it.
QString controllerText(const QByteArray& field)
{
    return QString::fromLatin1(field);
}

bool isIdentity(const QString& key)
{
    return std::find(std::begin(IdentityKeys), std::end(IdentityKeys), key) !=
           std::end(IdentityKeys);
}

} // namespace

ValueOrigins::ValueOrigins(const QWidget& screen, QObject* parent)
    : QObject(parent), screen_(screen)
{
}

void ValueOrigins::runStarted()
{
    running_ = true;
    startPending_ = true;
}

void ValueOrigins::runEnded(bool complete, const QString& readAt)
{
    running_ = false;
    if (std::exchange(startPending_, false)) return;
    if (complete) readAt_ = readAt;
}

void ValueOrigins::opened(const Profile& profile)
{
    running_ = false;
    startPending_ = false;
    basis_ = Basis::Opened;
    doubts_.clear();
    taken_ = profile.settings;
    identity_.clear();
    const std::optional<QString> texts[] = {profile.source.version, profile.source.serialNumber,
                                            profile.source.macAddress};
    for (std::size_t k = 0; k < std::size(IdentityKeys); ++k)
        if (texts[k]) identity_[IdentityKeys[k]] = *texts[k];
    readAt_ = profile.source.readAt;
    editedBefore_ = profile.source.edited.value_or(QStringList());
}

void ValueOrigins::forgetAll(const QString& why)
{
    doubts_.clear();
    for (const QString& key : IdentityKeys)
        doubts_[key] = why;
    for (const Setting& s : settings())
        doubts_[s.key] = why;
    taken_ = {};
    identity_.clear();
    readAt_.reset();
    editedBefore_.clear();
}

void ValueOrigins::replyDispatched(const DispatchedReply& reply)
{
    const ReplyFields* row = replyFields(reply.command);
    if (!row || !reply.withData()) return; // the reply filled nothing
    QStringList keys;
    for (const char* key : row->keys)
        keys << QString::fromLatin1(key);

    if (!running_) {
        // A profile keeps the identity of its own read; settings on the pages have changed.
        for (const QString& key : keys)
            if (!isIdentity(key))
                doubts_[key] = QStringLiteral("was filled by a reply outside "
                                              "Read all");
        return;
    }
    if (std::exchange(startPending_, false)) {
        forgetAll(notReached());
        basis_ = Basis::Read;
    }
    const QString command = QString::fromStdString(commands::label(reply.command));
    QString doubt;
    if (!reply.whole)
        doubt = QStringLiteral("came in a reply to %1 that stopped arriving").arg(command);
    else if (!reply.checksumGood)
        doubt = QStringLiteral("came in a reply to %1 with a bad checksum").arg(command);
    else if (reply.decodeFailed)
        doubt = QStringLiteral("is \"%1\" on the controller, which this console cannot take")
                    .arg(controllerText(fieldsOf(*row, reply.payload).front()));
    if (!doubt.isEmpty()) {
        for (const QString& key : keys)
            doubts_[key] = doubt;
        return;
    }
    const std::vector<QByteArray> fields = fieldsOf(*row, reply.payload);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        if (k < static_cast<qsizetype>(fields.size())) {
            take(keys[k], fields[k]);
            continue;
        }
        doubts_[keys[k]] = QStringLiteral("was not in the reply to %1, which carried %2 of its %3 "
                                          "fields")
                               .arg(command)
                               .arg(fields.size())
                               .arg(keys.size());
    }
}

void ValueOrigins::take(const QString& key, const QByteArray& field)
{
    if (isIdentity(key)) {
        identity_[key] = controllerText(field);
        doubts_.erase(key);
        return;
    }
    const Setting& setting = *findSetting(key);
    const QJsonValue shown = shownValue(screen_, setting);
    const QJsonValue meant = meaning(setting, field);
    if (!meant.isUndefined() && meant == shown) {
        taken_[key] = shown;
        doubts_.erase(key);
        return;
    }
    doubts_[key] = QStringLiteral("is \"%1\" on the controller, which this console cannot hold")
                       .arg(controllerText(field));
}

QStringList ValueOrigins::problems() const
{
    QStringList lines;
    for (const QString& key : IdentityKeys)
        if (auto doubt = doubts_.find(key); doubt != doubts_.end())
            lines << key + u' ' + doubt->second;
    for (const Setting& s : settings()) {
        if (auto doubt = doubts_.find(s.key); doubt != doubts_.end()) {
            lines << s.key + u' ' + doubt->second;
            continue;
        }
        // An edit a reply reached other than through a read still says what it could not hold.
        if (s.kind != Kind::Number) continue;
        const auto* spin = screen_.findChild<SpinEdit*>(s.control);
        if (spin && spin->hasRefusedText() &&
            meaning(s, spin->refusedText().toLatin1()) != shownValue(screen_, s))
            lines << s.key + QStringLiteral(" received \"%1\", which this console cannot hold")
                                 .arg(spin->refusedText());
    }
    return lines;
}

Source ValueOrigins::source() const
{
    Source source;
    if (basis_ == Basis::Console) return source;
    std::optional<QString>* texts[] = {&source.version, &source.serialNumber, &source.macAddress};
    for (std::size_t k = 0; k < std::size(IdentityKeys); ++k)
        if (auto text = identity_.find(IdentityKeys[k]); text != identity_.end())
            *texts[k] = text->second;
    source.readAt = readAt_;
    if (!readAt_) return source; // values never read from a controller have no edits to list
    QStringList edited;
    for (const Setting& s : settings())
        if (editedBefore_.contains(s.key) ||
            (taken_.contains(s.key) && taken_.value(s.key) != shownValue(screen_, s)))
            edited << s.key;
    source.edited = edited;
    return source;
}

} // namespace profiles
