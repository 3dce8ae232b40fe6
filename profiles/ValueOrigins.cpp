/*
 * Tracks, for each setting and identity key, whether the value shown on the pages can go into a
 * profile, and why not if it cannot. It also keeps the read's identity, its time and a baseline
 * for finding later edits. opened() takes the baseline from a profile. During a run, the run's
 * first reply with profile fields marks everything as not read, and each good field then clears
 * its own doubt. Replies outside a run only add doubts. problems() and source() read this state at
 * save time, comparing the baseline with what the binding shows now.
 */
#include "profiles/ValueOrigins.h"

#include "console/SettingsBinding.h"
#include "link/CommandNames.h"

#include <algorithm>

namespace profiles {
namespace {

using session::Key;
using session::nameOf;

// What identifies a controller, in the order a profile's "source" names it.
constexpr Key IdentityKeys[] = {Key::Version, Key::SerialNumber, Key::MacAddress};

bool isIdentity(Key key)
{
    return std::find(std::begin(IdentityKeys), std::end(IdentityKeys), key) !=
           std::end(IdentityKeys);
}

bool isSetting(Key key)
{
    // Keys whose enum value lies below ProfileKeyCount count as settings; the rest, identity
    // included, do not.
    return static_cast<int>(key) < session::ProfileKeyCount;
}

QString notReached()
{
    return QStringLiteral("was not read: the run stopped before it");
}

// Whether the text that arrived for a number means the number held: "025" is 25, "65500" is
// not the 65000 an edit holds, "x25" is no number at all.
bool meansValue(const QString& arrived, const std::optional<session::Value>& value)
{
    // Only plain digits count, and at most nine of them, which keeps toInt() within int range. A
    // sign, point or space makes the text no number. For example, "025" gives 25 and matches 25.0,
    // while "65500" against 65000 does not.
    const bool digits = !arrived.isEmpty() && arrived.size() <= 9 &&
                        std::all_of(arrived.begin(), arrived.end(), [](QChar c) {
                            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                        });
    // The held value must be a double; an absent value or text never matches.
    return digits && value && std::holds_alternative<double>(*value) &&
           arrived.toInt() == std::get<double>(*value);
}

} // namespace

ValueOrigins::ValueOrigins(SettingsBinding& binding, QObject* parent)
    : QObject(parent), binding_(binding)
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
    // A run that ended before any reply leaves the basis, doubts and read time as they were.
    // Otherwise the read time is set only for a complete run, so after an incomplete one readAt_
    // stays cleared by forgetAll() and source() lists no edits.
    if (std::exchange(startPending_, false)) return;
    if (complete) readAt_ = readAt;
}

void ValueOrigins::opened(const session::Profile& profile)
{
    running_ = false;
    startPending_ = false;
    basis_ = Basis::Opened;
    doubts_.clear();
    // The opened settings become the baseline for edits. editedBefore_ carries what the profile
    // already counted as edited, since those values now equal the baseline.
    taken_ = profile.settings;
    identity_.clear();
    // Kept in the order of IdentityKeys, so index k pairs each text with its key.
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
    // Every key starts out doubted with the same reason, and only take() clears a key. If a run
    // stops after its first sequence, every later key keeps "was not read: the run stopped before
    // it".
    for (Key key : IdentityKeys)
        doubts_[key] = why;
    for (const session::KeyInfo& key : session::profileKeys())
        doubts_[key.key] = why;
    taken_ = {};
    identity_.clear();
    readAt_.reset();
    editedBefore_.clear();
}

void ValueOrigins::replyDispatched(const session::DispatchedReply& reply)
{
    std::vector<session::Field> fields;
    for (const session::Field& field : reply.decoded.fields)
        if (isSetting(field.key) || isIdentity(field.key)) fields.push_back(field);
    // This check applies inside or outside a run, so such a reply changes no origin.
    if (fields.empty() || !reply.withData()) return; // the reply filled nothing a profile holds

    // Fields the reply left absent are not doubted here, since the pages kept their earlier value
    // for them.
    if (!running_) {
        // A profile keeps the identity of its own read; settings on the pages have changed.
        for (const session::Field& field : fields)
            if (isSetting(field.key) && field.origin != session::Origin::Absent)
                doubts_[field.key] = QStringLiteral("was filled by a reply outside Read all");
        return;
    }
    // forgetAll() happens at the first reply with profile fields rather than at runStarted(), so a
    // run that fails before any reply keeps the earlier origins.
    if (std::exchange(startPending_, false)) {
        forgetAll(notReached());
        basis_ = Basis::Read;
    }
    const QString command = QString::fromStdString(commands::label(reply.command));
    QString doubt;
    // One doubt covers every field of the reply, chosen in this order: cut off, bad checksum,
    // undecodable. For an undecodable reply the first field's mark is quoted.
    if (!reply.whole)
        doubt = QStringLiteral("came in a reply to %1 that stopped arriving").arg(command);
    else if (!reply.checksumGood)
        doubt = QStringLiteral("came in a reply to %1 with a bad checksum").arg(command);
    else if (reply.decodeFailed)
        doubt = QStringLiteral("is \"%1\" on the controller, which this console cannot take")
                    .arg(fields.front().mark.value_or(QString()));
    // For example, a reply with 5 profile fields of which 3 came from the reply gives "carried 3
    // of its 5 fields" for each of the other two.
    const auto carried = std::count_if(fields.begin(), fields.end(), [](const auto& field) {
        return field.origin == session::Origin::Reply;
    });
    for (const session::Field& field : fields) {
        if (!doubt.isEmpty()) {
            doubts_[field.key] = doubt;
        } else if (field.origin != session::Origin::Reply) {
            doubts_[field.key] =
                QStringLiteral("was not in the reply to %1, which carried %2 of its %3 fields")
                    .arg(command)
                    .arg(carried)
                    .arg(fields.size());
        } else {
            take(field);
        }
    }
}

void ValueOrigins::take(const session::Field& field)
{
    if (isIdentity(field.key)) {
        // Identity is kept as the reply's text, with no mark check.
        identity_[field.key] = std::get<QString>(*field.value);
        doubts_.erase(field.key);
        return;
    }
    // When the field carries the text that arrived, the value is taken only if that text means the
    // number held. "65500" arriving for a control holding 65000 stays doubted.
    if (field.mark && !meansValue(*field.mark, field.value)) {
        doubts_[field.key] =
            QStringLiteral("is \"%1\" on the controller, which this console cannot hold")
                .arg(*field.mark);
        return;
    }
    // The baseline stores what the control shows, not the reply's raw value, so source() later
    // compares like with like against binding_.shown().
    taken_[nameOf(field.key)] = binding_.shown(field.key);
    doubts_.erase(field.key);
}

QStringList ValueOrigins::problems() const
{
    QStringList lines;
    // Identity lines come first, then settings in profileKeys() order.
    for (Key key : IdentityKeys)
        if (auto doubt = doubts_.find(key); doubt != doubts_.end())
            lines << nameOf(key) + u' ' + doubt->second;
    for (const session::KeyInfo& key : session::profileKeys()) {
        if (auto doubt = doubts_.find(key.key); doubt != doubts_.end()) {
            lines << nameOf(key.key) + u' ' + doubt->second;
            continue;
        }
        // An edit a reply reached other than through a read still says what it could not hold.
        if (key.kind != session::Kind::Number) continue;
        const std::optional<QString> refused = binding_.refusedText(key.key);
        const QJsonValue shown = binding_.shown(key.key);
        // Refused text is reported only when the shown number does not mean it. "025" with 25
        // shown is not reported.
        if (refused && !(shown.isDouble() && meansValue(*refused, shown.toDouble())))
            lines << nameOf(key.key) + QStringLiteral(" received \"%1\", which this console "
                                                      "cannot hold")
                                           .arg(*refused);
    }
    return lines;
}

session::Source ValueOrigins::source() const
{
    session::Source source;
    // Nothing was read or opened, so the source stays empty.
    if (basis_ == Basis::Console) return source;
    std::optional<QString>* texts[] = {&source.version, &source.serialNumber, &source.macAddress};
    for (std::size_t k = 0; k < std::size(IdentityKeys); ++k)
        if (auto text = identity_.find(IdentityKeys[k]); text != identity_.end())
            *texts[k] = text->second;
    source.readAt = readAt_;
    if (!readAt_) return source; // values never read from a controller have no edits to list
    QStringList edited;
    for (const session::KeyInfo& key : session::profileKeys()) {
        const QString name = nameOf(key.key);
        // A key counts as edited when the opened profile said so, or when its shown value differs
        // from the baseline. Keys never taken into the baseline are not found by the comparison.
        if (editedBefore_.contains(name) ||
            (taken_.contains(name) && taken_.value(name) != binding_.shown(key.key)))
            edited << name;
    }
    source.edited = edited;
    return source;
}

} // namespace profiles
