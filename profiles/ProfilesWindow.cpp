/*
 * Builds the profile window and drives its four actions against the main screen's controls. Read
 * all and Write all tell the screen's valueOrigins that a run started and hand the work to a
 * session::ProfileRun, whose progress, finished and failed signals return to showProgress,
 * runFinished and runFailed; the last two report the run's end to valueOrigins and re-enable the
 * buttons. Save profile takes what the controls show, refuses it when valueOrigins reports
 * problems or a value fails firstRefusal, then writes it to a chosen file. Open profile decodes a
 * file and puts each value into the controls without sending anything. Every message goes through
 * say.
 */
#include "profiles/ProfilesWindow.h"

#include "console/MainScreen.h"
#include "files/RegularFile.h"
#include "files/WholeFileWriter.h"
#include "link/CommandNames.h"
#include "console/SettingsBinding.h"
#include "console/WindowServices.h"
#include "profiles/ValueOrigins.h"
#include "session/ProfileFile.h"
#include "session/ProfileValues.h"
#include "widgets/StatusLine.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace profiles {
namespace {

// Gives the button an object name for findChild lookups and an accessible name without the
// caption's mnemonic ampersand.
QPushButton* button(const QString& caption, const char* name, const QString& accessible,
                    QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessible);
    return b;
}

// Looks for a named QLabel first, then a QLineEdit, anywhere below screen; with neither, the text
// is empty and the message shows a blank.
QString shownText(const QWidget& screen, const char* name)
{
    if (auto* label = screen.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    if (auto* edit = screen.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    return {};
}

// Each field is optional: one not read shows "(not read)", a missing readAt shows "(not by Read
// all)", and with all four absent one short sentence replaces the line. An edited list that is
// present but empty adds nothing.
QString describe(const session::Source& source)
{
    if (!source.version && !source.serialNumber && !source.macAddress && !source.readAt)
        return QStringLiteral("Source: not read from a controller.");
    const auto shown = [](const std::optional<QString>& text) {
        return text ? *text : QStringLiteral("(not read)");
    };
    QString text =
        QStringLiteral("Source: version %1, serial number %2, MAC address %3, read %4.")
            .arg(shown(source.version), shown(source.serialNumber), shown(source.macAddress),
                 source.readAt ? *source.readAt : QStringLiteral("(not by Read all)"));
    if (source.edited && !source.edited->isEmpty())
        text += QStringLiteral(" Changed on the console since: %1.")
                    .arg(source.edited->join(QStringLiteral(", ")));
    return text;
}

} // namespace

// The run reads the controls through a lambda holding screen by reference, so it gets the values
// shown when it asks, not those at construction. Qt::Window makes this child of screen its own
// top-level window.
ProfilesWindow::ProfilesWindow(MainScreen& screen, const WindowServices& services)
    : QWidget(&screen, Qt::Window), screen_(screen), services_(services),
      run_(new session::ProfileRun(
          screen.session(), [&screen] { return screen.binding().shownValues(); }, this))
{
    setObjectName(QStringLiteral("ProfilesWindow"));
    setWindowTitle(QStringLiteral("Settings profiles"));

    readAll_ =
        button(QStringLiteral("&Read all"), "ProfileReadAll", QStringLiteral("Read all"), this);
    save_ = button(QStringLiteral("&Save profile…"), "ProfileSave", QStringLiteral("Save profile"),
                   this);
    open_ = button(QStringLiteral("&Open profile…"), "ProfileOpen", QStringLiteral("Open profile"),
                   this);
    write_ = button(QStringLiteral("&Write all and verify"), "ProfileWriteAll",
                    QStringLiteral("Write all and verify"), this);
    cancel_ = button(QStringLiteral("Cancel"), "ProfileCancel", QStringLiteral("Cancel"), this);
    // Cancel stays disabled until setRunning(true), so its shortcut does nothing while no run is
    // under way.
    cancel_->setShortcut(QKeySequence::Cancel);
    cancel_->setEnabled(false);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProfileProgress"));
    progress_->setAccessibleName(QStringLiteral("Progress"));
    // A range of 0 to 1 at 0 shows "0 of 1" until showProgress sets the real step count.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v of %m"));

    status_ =
        new StatusLine(QStringLiteral("Read a controller, or open a profile to write."), this);
    status_->setObjectName(QStringLiteral("ProfileStatus"));
    status_->setAccessibleName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    result_ = new QPlainTextEdit(this);
    result_->setObjectName(QStringLiteral("ProfileResult"));
    result_->setAccessibleName(QStringLiteral("Result"));
    result_->setReadOnly(true);
    result_->setTabChangesFocus(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {readAll_, save_, open_, write_, cancel_})
        buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(progress_);
    column->addWidget(status_);
    // Stretch factor 1 gives the result pane all spare height.
    column->addWidget(result_, 1);
    resize(600, 240);

    connect(readAll_, &QPushButton::clicked, this, &ProfilesWindow::readAll);
    connect(save_, &QPushButton::clicked, this, &ProfilesWindow::saveProfile);
    connect(open_, &QPushButton::clicked, this, &ProfilesWindow::openProfile);
    connect(write_, &QPushButton::clicked, this, &ProfilesWindow::writeAll);
    // Cancel goes straight to the run; the run then reports through finished or failed, which
    // re-enable the buttons.
    connect(cancel_, &QPushButton::clicked, run_, &session::ProfileRun::cancel);
    connect(run_, &session::ProfileRun::progress, this, &ProfilesWindow::showProgress);
    connect(run_, &session::ProfileRun::finished, this, &ProfilesWindow::runFinished);
    connect(run_, &session::ProfileRun::failed, this, &ProfilesWindow::runFailed);
}

// setRunning disables the other buttons first, so a second run cannot begin; runStarted comes
// before read, so valueOrigins is told before any reply of this run arrives.
void ProfilesWindow::readAll()
{
    say(QStringLiteral("Reading every setting…"));
    setRunning(true);
    screen_.valueOrigins().runStarted();
    run_->read();
}

void ProfilesWindow::writeAll()
{
    // What is written is what the controls show at the click, checked first so that nothing
    // reaches the controller unless every setting passes; the question quotes the network values
    // from the same object.
    const QJsonObject written = screen_.binding().shownValues();
    const QString refused = session::firstRefusal(written);
    if (!refused.isEmpty()) {
        say(QStringLiteral("Nothing was written: %1.").arg(refused));
        return;
    }
    const QString question =
        QStringLiteral("Write the network settings as well? IP address %1, subnet %2, gateway %3, "
                       "web port %4.\n\nA wrong address can cut the controller off from its "
                       "network.")
            .arg(written.value(QStringLiteral("ipAddress")).toString(),
                 written.value(QStringLiteral("subnet")).toString(),
                 written.value(QStringLiteral("gateway")).toString(),
                 session::display(written.value(QStringLiteral("webPort"))));
    // Write includes the network settings, Skip writes the rest without them, Cancel stops before
    // anything is sent.
    const NetworkAnswer answer = services_.askToWriteNetwork(this, question);
    if (answer == NetworkAnswer::Cancel) {
        say(QStringLiteral("Nothing was written."));
        return;
    }
    say(QStringLiteral("Writing every setting, then reading it back…"));
    setRunning(true);
    screen_.valueOrigins().runStarted(); // the read-back is a read of the controller written
    // The flag is true only for Write; runFinished later reads outcome.networkCompared to say
    // whether the network settings were skipped.
    run_->writeAndVerify(written, answer == NetworkAnswer::Write);
}

void ProfilesWindow::saveProfile()
{
    // problems lists values that no single complete read or opened profile gave, one per line in
    // the details, and any of them stops the save.
    if (const QStringList problems = screen_.valueOrigins().problems(); !problems.isEmpty()) {
        say(QStringLiteral("The profile was not saved: these values are not what one complete "
                           "read gave. Read all again, or open a profile."),
            problems.join(u'\n'));
        return;
    }
    // The settings come from the controls, so a control holding a value its setting refuses also
    // stops the save.
    session::Profile profile;
    profile.settings = screen_.binding().shownValues();
    const QString refused = session::firstRefusal(profile.settings);
    if (!refused.isEmpty()) {
        say(QStringLiteral("The profile was not saved: %1.").arg(refused));
        return;
    }
    profile.source = screen_.valueOrigins().source();
    const QString path = services_.chooseProfileFile(this, FileUse::Save);
    // An empty path means the chooser was cancelled; the status is left as it was.
    if (path.isEmpty()) return;
    QString error;
    // writeWholeFile reports a failure through error, which becomes the message.
    if (!files::writeWholeFile(path, encode(profile), &error)) {
        say(QStringLiteral("The profile was not saved: %1.").arg(error));
        return;
    }
    say(QStringLiteral("Saved the profile to %1.").arg(QFileInfo(path).fileName()),
        describe(profile.source));
}

void ProfilesWindow::openProfile()
{
    const QString path = services_.chooseProfileFile(this, FileUse::Open);
    if (path.isEmpty()) return;
    QString error;
    std::optional<session::Profile> profile;
    // Reading is limited to MaxFileSize; decode runs only when bytes came back, and either failure
    // leaves profile empty with error saying why, so no control changes.
    const std::optional<QByteArray> bytes = files::readRegularFile(
        path, session::MaxFileSize, QStringLiteral("a settings profile"), &error);
    if (bytes) profile = session::decode(*bytes, &error);
    if (!profile) {
        say(QStringLiteral("The profile was not opened: %1. No control was changed.").arg(error));
        return;
    }
    // Values are put only after the whole file decoded, each by its key's name in the profile.
    for (const session::KeyInfo& key : session::profileKeys())
        screen_.binding().put(key.key, profile->settings.value(QString::fromLatin1(key.name)));
    screen_.valueOrigins().opened(*profile);
    say(QStringLiteral("Opened %1: the pages show its settings; nothing was sent. "
                       "\"Write all and verify\" writes them to the controller.")
            .arg(QFileInfo(path).fileName()),
        describe(profile->source));
}

// The bar is forced full, and runEnded gets success with the finish time in UTC, ISO 8601 form.
void ProfilesWindow::runFinished(const session::ProfileRun::Outcome& outcome)
{
    setRunning(false);
    progress_->setValue(progress_->maximum());
    screen_.valueOrigins().runEnded(true, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // After a read, values valueOrigins still flags are listed instead of the identifying texts,
    // since a save would refuse them.
    if (outcome.kind == session::ProfileRun::Kind::Read) {
        if (const QStringList problems = screen_.valueOrigins().problems(); !problems.isEmpty()) {
            say(QStringLiteral("Read every setting, but these values cannot go into a profile."),
                problems.join(u'\n'));
            return;
        }
        say(QStringLiteral("Read every setting. \"Save profile…\" keeps them in a file."),
            QStringLiteral("Version %1, serial number %2, MAC address %3.")
                .arg(shownText(screen_, "ReadVersion"), shownText(screen_, "ReadSerialNumber"),
                     shownText(screen_, "MacAddress")));
        return;
    }
    // After a write, the differences go one per line in the details, and a note is added when the
    // network settings were not compared.
    const QString differences = outcome.differences.join(u'\n');
    const QString skipped = outcome.networkCompared
                                ? QString()
                                : QStringLiteral(" The network settings were not written.");
    if (differences.isEmpty())
        say(QStringLiteral("Written and read back: every setting matches.") + skipped,
            QStringLiteral("Compared %1 settings with the controller: version %2, serial number "
                           "%3, MAC address %4.")
                .arg(session::comparedCount(outcome.networkCompared))
                .arg(shownText(screen_, "ReadVersion"), shownText(screen_, "ReadSerialNumber"),
                     shownText(screen_, "MacAddress")));
    else
        say(QStringLiteral("Written and read back: these settings differ.") + skipped, differences);
}

// The run's end is reported to valueOrigins as failed, with no time, before the buttons come back.
void ProfilesWindow::runFailed(const QString& message)
{
    screen_.valueOrigins().runEnded(false, {});
    setRunning(false);
    say(message);
}

// index is zero-based: index 0 of count 5 shows "Step 1 of 5" with the bar at 0 of 5, naming the
// command whose reply is awaited.
void ProfilesWindow::showProgress(int index, int count, const QString& title, std::uint8_t command)
{
    progress_->setRange(0, count);
    progress_->setValue(index);
    status_->setText(QStringLiteral("Step %1 of %2, %3: waiting for %4.")
                         .arg(index + 1)
                         .arg(count)
                         .arg(title, QString::fromStdString(commands::label(command))));
}

// Only Cancel is enabled while running, and it takes focus; the bar is reset at the start, and on
// the way back it keeps its value for runFinished to fill.
void ProfilesWindow::setRunning(bool running)
{
    const bool idle = !running;
    for (QPushButton* b : {readAll_, save_, open_, write_})
        b->setEnabled(idle);
    cancel_->setEnabled(!idle);
    if (!idle) {
        cancel_->setFocus();
        progress_->setValue(0);
    }
}

// details is replaced even when empty, so the previous action's details never linger.
void ProfilesWindow::say(const QString& status, const QString& details)
{
    status_->setText(status);
    result_->setPlainText(details);
}

} // namespace profiles
