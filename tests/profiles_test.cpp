/*
 * Tests the profile window in two ways. The first group runs end to end against a simulator
 * process: it sets one controller through the pages, reads it into a file, opens that file on a
 * fresh controller, writes it and verifies it by reading back. The second group uses the console
 * fixture with no controller, or with replies fed by hand. It checks port and network guards,
 * refusal of bad or unreadable files, failed saves and keyboard handling. Every test drives the
 * window through a ProfilesDriver whose dialog answers are fixed in SetUp and whose status and
 * result texts carry the outcome.
 */
#include "support/ConsoleFixture.h"
#include "support/FifoWatchdog.h"
#include "support/FileSizeLimit.h"
#include "support/ProfilesDriver.h"
#include "support/SimulatorFixture.h"

#include "console/SettingsBinding.h"
#include "console/Startup.h"
#include "profiles/ProfileDialogs.h"
#include "session/ProfileFile.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/PortSelector.h"
#include "widgets/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

using profiles::FileUse;
using profiles::NetworkAnswer;

// This limit applies to waiting for a whole Read all or Write all run on the simulator.
constexpr auto RunTime = std::chrono::seconds(30);

} // namespace

// ---- End to end, against corvan-sim

class ProfilesOnSimulator : public SimulatorFixture {
protected:
    // Only the dialog answers are set here; each test calls start() itself, and some pass
    // simulator arguments.
    void SetUp() override { driver.answerDialogsOf(services); }
    // A fresh console on the simulator that runs now, as a technician starts one at the next
    // controller.
    void newConsole()
    {
        // The driver is pointed at the new screen, so presses reach the console that now exists.
        connectConsole();
        driver.screen = screen.get();
    }
    // Replaces the simulator with a fresh one at factory settings, and the console with it.
    void nextController()
    {
        // The console is dropped before the simulator process ends. waitForFinished blocks until
        // it has exited, so the next simulator starts alone at factory settings.
        screen.reset();
        simulator.terminate();
        simulator.waitForFinished();
        startSimulator();
        newConsole();
    }
    // Presses a page's save button and waits until the controller has answered its last step.
    void save(const char* button, int replies)
    {
        // The count of received lines before the press is the base that the expected number of
        // replies is added to.
        const int before = receivedLines().size();
        press(button);
        ASSERT_TRUE(waitForReplies(before + replies)) << button;
    }
    bool runEnds()
    {
        // This is true once the run has ended, or false if RunTime passes first.
        return waitUntil([&] { return driver.idle(); }, RunTime);
    }

    QTemporaryDir files;
    ProfilesDriver driver;
};

TEST_F(ProfilesOnSimulator, CloneOneControllerToAnother)
{
    start();
    driver.screen = screen.get();
    // The source controller gets settings of its own through the pages' save buttons.
    // Each mode leaves only its own timing group open to typing.
    retype(control("TimingBlind1"), "150");
    QTest::mouseClick(control<QCheckBox>("TrailingEdge1"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>("ModeTimeVend"), Qt::LeftButton);
    retype(control("TimeVendTimer"), "90");
    retype(control("MaxCash"), "2500");
    retype(control("CurrencyPulse3"), "50");
    // The save buttons expect 3, 2, 1, 1 and 4 replies, and each must arrive before the next page
    // is written.
    save("GeneralWriteSettings", 3);
    save("TimingSave", 2);
    retype(control("PriceSet7"), "345");
    save("SavePrices1", 1);
    retype(control("PriceSet16"), "1600");
    save("SavePrices2", 1);
    retype(control("IPAddress"), "10.0.0.7");
    retype(control("Subnet"), "255.0.0.0");
    retype(control("Gateway"), "10.0.0.1");
    retype(control("WebPort"), "8081");
    save("NetworkSaveSettings", 4);

    // Read it with a fresh console and keep it in a file.
    screen.reset();
    newConsole();
    driver.path = files.filePath("copier.json");
    // A Read all finished by a console that just started sets both identity and values from one
    // complete read.
    driver.open();
    driver.press("ProfileReadAll");
    ASSERT_TRUE(runEnds());
    ASSERT_EQ(driver.status(), "Read every setting. \"Save profile…\" keeps them in a file.");
    EXPECT_EQ(text("PriceSet7"), "345");
    driver.press("ProfileSave");
    const QJsonObject saved = readJson(driver.path);
    EXPECT_EQ(saved["format"].toString(), "tunewright-settings-profile");
    EXPECT_EQ(saved["version"].toInt(), 2);
    const QJsonObject source = saved["source"].toObject();
    EXPECT_EQ(source["version"].toString(), "V1.07");
    EXPECT_EQ(source["serialNumber"].toString(), "CV-2041-0187");
    EXPECT_EQ(source["macAddress"].toString(), "00-11-22-33-44-55");
    EXPECT_FALSE(source["readAt"].toString().isEmpty());
    EXPECT_EQ(source["edited"], QJsonArray());
    const QJsonObject settings = saved["settings"].toObject();
    // A whole profile holds 36 settings; the offline test on bad fields checks the same count.
    EXPECT_EQ(settings.size(), 36);
    EXPECT_EQ(settings["systemMode"].toInt(), 2);
    EXPECT_EQ(settings["cashLimit"].toInt(), 2500);
    EXPECT_EQ(settings["currencyPulse3"].toInt(), 50);
    EXPECT_EQ(settings["timingBlind"].toInt(), 150);
    EXPECT_EQ(settings["trailingEdge"].toBool(), false);
    EXPECT_EQ(settings["timeVendTimer"].toInt(), 90);
    EXPECT_EQ(settings["price7"].toInt(), 345);
    EXPECT_EQ(settings["price16"].toInt(), 1600);
    EXPECT_EQ(settings["ipAddress"].toString(), "10.0.0.7");
    EXPECT_EQ(settings["webPort"].toInt(), 8081);

    // The next controller, at factory settings: opening sends nothing, writing carries it all.
    nextController();
    driver.open();
    driver.press("ProfileOpen");
    EXPECT_TRUE(driver.status().startsWith("Opened copier.json")) << driver.status().toStdString();
    EXPECT_EQ(text("PriceSet7"), "345");
    EXPECT_EQ(text("IPAddress"), "10.0.0.7");
    EXPECT_TRUE(control<QRadioButton>("ModeTimeVend")->isChecked());
    // Opening the profile only fills the controls: the sent log is still empty.
    EXPECT_TRUE(control<QPlainTextEdit>("DataSentBuffer")->toPlainText().isEmpty());

    driver.press("ProfileWriteAll");
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(driver.status(), "Written and read back: every setting matches.")
        << driver.result().toStdString();
    // Write all asks exactly one question, about the network, and it names the profile's address.
    ASSERT_EQ(driver.questions.size(), 1);
    EXPECT_TRUE(driver.questions[0].contains("10.0.0.7"));
    EXPECT_EQ(text("PriceSet16"), "1600"); // read back from the controller
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ProfilesOnSimulator, VerifyListsSettingsThatDiffer)
{
    start();
    driver.screen = screen.get();
    // Skip means the network steps are never sent, so the controller keeps its own address.
    driver.networkAnswer = NetworkAnswer::Skip;
    driver.open();
    retype(control("IPAddress"), "10.1.1.1"); // left unwritten: the network stays as it was
    driver.press("ProfileWriteAll");
    // A price typed while the run is under way goes out with its bank, not as the profile had it.
    ASSERT_TRUE(waitUntil([&] { return driver.status().contains("Step 3 of"); }));
    retype(control("PriceSet16"), "1700");
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(driver.status(), "Written and read back: these settings differ. The network "
                               "settings were not written.");
    // The profile held 160 for price 16, the initial 10 × 16. The controller holds 1700, the value
    // typed during the run.
    EXPECT_EQ(driver.result(), "price16: the profile has 160, the controller 1700");
    EXPECT_FALSE(control<QPlainTextEdit>("DataSentBuffer")->toPlainText().contains("02 01 B2"));
    // The read-back fills the address field with the controller's unchanged address.
    EXPECT_EQ(text("IPAddress"), "192.168.1.100");
}

TEST_F(ProfilesOnSimulator, SilentCommandStopsTheRunWithItsName)
{
    // The simulator leaves 91h unanswered, which stops the run at its third step.
    start({"--silent", "91"});
    driver.screen = screen.get();
    driver.open();
    driver.press("ProfileReadAll");
    EXPECT_TRUE(waitUntil([&] { return driver.status().contains("Step 3 of 7"); }));
    EXPECT_EQ(driver.status(), "Step 3 of 7, Prices 1-8: waiting for 91h Read prices 1-8.");
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(driver.status(),
              "No reply to 91h Read prices 1-8 within 4 poll ticks: the run stopped there.");
    // After a further 1.2 s the last sent line is still the 91h read, so nothing was sent after
    // the run stopped.
    QTest::qWait(1200);
    const QStringList sent = control<QPlainTextEdit>("DataSentBuffer")->toPlainText().split(u'\n');
    EXPECT_EQ(sent.last(), "02 01 91 01 30 03 A0 ");
}

TEST_F(ProfilesOnSimulator, CancelStartsNoFurtherSequence)
{
    start();
    driver.screen = screen.get();
    driver.open();
    driver.press("ProfileReadAll");
    // Escape goes to the window while the first step is still running.
    QTest::keyClick(driver.window(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([&] { return driver.idle(); }));
    EXPECT_EQ(driver.status(), "Cancelled: no further sequence was started.");
    EXPECT_TRUE(driver.idle());
    ASSERT_TRUE(waitForReplies(3)); // the general read runs to its end in the poll tick
    QTest::qWait(1200);
    // Three lines in the sent log: the general read's three requests and nothing more.
    EXPECT_EQ(control<QPlainTextEdit>("DataSentBuffer")->toPlainText().split(u'\n').size(), 3);
}

// ---- Without a controller

class ProfilesOffline : public ConsoleFixture {
protected:
    // The dialog answers are set first; the driver gets the screen once the base SetUp has run.
    void SetUp() override
    {
        driver.answerDialogsOf(services);
        ConsoleFixture::SetUp();
        driver.screen = screen.get();
    }

    ProfilesDriver driver;
};

TEST_F(ProfilesOffline, ReadAllNeedsAnActivePort)
{
    driver.open();
    driver.press("ProfileReadAll");
    // Without an active port the run stops at its first sequence and sends nothing.
    EXPECT_EQ(driver.status(), "The serial port is not active: tick \"ACTIVE Serial Port\" "
                               "first. Nothing was sent for \"General settings\".");
    EXPECT_TRUE(sentLines().isEmpty());
}

TEST_F(ProfilesOffline, ReadReplyWithoutDataStopsTheRun)
{
    connectPort();
    driver.open();
    driver.press("ProfileReadAll");
    // The first reply answers C2h; the empty reply answers E6h and stops the run.
    reply(replyFrame("0"));
    reply(replyFrame(""));
    EXPECT_EQ(driver.status(), "The controller answered E6h Read cash limit (settings) without "
                               "data: the run stopped there and nothing after it was sent.");
    EXPECT_TRUE(driver.idle());
}

TEST_F(ProfilesOffline, WriteAllAsksAboutTheNetworkBeforeSendingAnything)
{
    connectPort();
    // Cancel at the network question means no frame is sent at all.
    driver.networkAnswer = NetworkAnswer::Cancel;
    driver.open();
    driver.press("ProfileWriteAll");
    EXPECT_EQ(driver.status(), "Nothing was written.");
    ASSERT_EQ(driver.questions.size(), 1);
    // The question shows the console's current address, because no profile has been opened yet.
    EXPECT_TRUE(driver.questions[0].contains("192.168.1.100"));
    EXPECT_TRUE(sentLines().isEmpty());

    driver.networkAnswer = NetworkAnswer::Skip;
    driver.press("ProfileWriteAll");
    // With Skip the run starts, and its first write is C3h.
    EXPECT_EQ(lastWrite(), "02 01 C3 01 00 03 C2 ");
    EXPECT_EQ(driver.status(),
              "Step 1 of 11, General settings: waiting for C3h Write system mode.");
}

TEST_F(ProfilesOffline, ProfileWithABadFieldIsRefusedAndChangesNothing)
{
    QTemporaryDir files;
    driver.path = files.filePath("bad.json");
    // The window opens with the path bad.json; then good.json is saved from the console's current
    // values to serve as the base for every case.
    driver.open();
    driver.path = files.filePath("good.json");
    driver.press("ProfileSave");
    const QJsonObject good = readJson(driver.path);
    ASSERT_EQ(good["settings"].toObject().size(), 36);
    const QJsonObject before = screen->binding().shownValues();

    using Edit = std::function<void(QJsonObject&)>;
    // This builds an edit that changes one setting. QJsonValue::Undefined removes the key instead
    // of setting it.
    auto setting = [](const char* key, QJsonValue value) -> Edit {
        return [=](QJsonObject& root) {
            QJsonObject s = root["settings"].toObject();
            if (value.isUndefined())
                s.remove(key);
            else
                s[key] = value;
            root["settings"] = s;
        };
    };
    const struct {
        const char* name;
        Edit edit;
        const char* why;
    } cases[] = {
        {"other format", [](QJsonObject& r) { r["format"] = "something else"; },
         "the file is not a settings profile (its \"format\" is not "
         "\"tunewright-settings-profile\")"},
        {"newer version", [](QJsonObject& r) { r["version"] = 3; },
         "\"version\" 3 is newer than this console reads (2)"},
        {"version beyond an int", [](QJsonObject& r) { r["version"] = 4294967297.0; },
         "\"version\" 4294967297 is newer than this console reads (2)"},
        {"settings as a list",
         [](QJsonObject& r) {
             r["settings"] = QJsonArray{1, 2};
         },
         "\"settings\" is a list, not an object"},
        {"source as a text", [](QJsonObject& r) { r["source"] = "CV-1"; },
         "\"source\" is a text, not an object"},
        {"version text longer than a reply",
         [](QJsonObject& r) {
             QJsonObject s = r["source"].toObject();
             s["version"] = QString(300'000, u'V');
             r["source"] = s;
         },
         "\"source.version\" is longer than a controller sends (250 characters at most)"},
        {"edited not a list of settings",
         [](QJsonObject& r) {
             QJsonObject s = r["source"].toObject();
             s["edited"] = QJsonArray{"price1", "colour"};
             r["source"] = s;
         },
         "\"source.edited\" is not a list of settings"},
        {"no source time",
         [](QJsonObject& r) {
             QJsonObject s = r["source"].toObject();
             s.remove("readAt");
             r["source"] = s;
         },
         "\"source.readAt\" is missing or not a text"},
        {"missing gateway", setting("gateway", QJsonValue::Undefined),
         "\"settings.gateway\" is missing"},
        {"price above bound", setting("price16", 32001),
         "\"settings.price16\" is 32001, outside 1 to 32000"},
        {"cash limit below bound", setting("cashLimit", 4),
         "\"settings.cashLimit\" is 4, outside 5 to 65000"},
        {"web port below bound", setting("webPort", 9),
         "\"settings.webPort\" is 9, outside 10 to 65000"},
        {"fraction", setting("timingSense", 10.5),
         "\"settings.timingSense\" is not a whole number"},
        {"number as text", setting("price1", "10"), "\"settings.price1\" is not a whole number"},
        {"flag as text", setting("trailingEdge", "yes"),
         "\"settings.trailingEdge\" is not true or false"},
        {"unknown mode", setting("systemMode", 3),
         "\"settings.systemMode\" is not 0 (Standard), 1 (Steering) or 2 (TimeVend)"},
        // toInt() makes 0, Standard, of each of these.
        {"mode beyond an int", setting("systemMode", 4294967296.0),
         "\"settings.systemMode\" is not 0 (Standard), 1 (Steering) or 2 (TimeVend)"},
        {"huge mode", setting("systemMode", 1e300),
         "\"settings.systemMode\" is not 0 (Standard), 1 (Steering) or 2 (TimeVend)"},
        {"mode below an int", setting("systemMode", -2147483649.0),
         "\"settings.systemMode\" is not 0 (Standard), 1 (Steering) or 2 (TimeVend)"},
        {"subnet not IPv4", setting("subnet", "255.255.255.256"),
         "\"settings.subnet\" is not an IPv4 address"},
        {"address as number", setting("ipAddress", 17),
         "\"settings.ipAddress\" is not an IPv4 address"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of the good profile.
        QJsonObject root = good;
        // Every field before the bad one differs from the controls, so a partial fill shows.
        QJsonObject s = root["settings"].toObject();
        s["systemMode"] = 2;
        s["cashLimit"] = 1234;
        s["price1"] = 999;
        root["settings"] = s;
        // The case's edit runs after the three preset changes, so a case may overwrite one of
        // them, as the systemMode cases do.
        c.edit(root);
        driver.path = files.filePath("bad.json");
        writeFile(driver.path, QJsonDocument(root).toJson());
        driver.press("ProfileOpen");
        EXPECT_EQ(driver.status(), QStringLiteral("The profile was not opened: %1. No control "
                                                  "was changed.")
                                       .arg(QString::fromUtf8(c.why)))
            << c.name;
        // The shown values are compared with those taken before any case, so even a partial fill
        // fails here.
        EXPECT_EQ(screen->binding().shownValues(), before) << c.name;
    }
    // A refused open never sends a frame.
    EXPECT_TRUE(sentLines().isEmpty());
}

TEST_F(ProfilesOffline, FileThatIsNotJsonIsRefusedSayingWhere)
{
    QTemporaryDir files;
    driver.path = files.filePath("p.json");
    driver.open();
    driver.press("ProfileSave");
    // The good file's bytes are read back, so each damaged variant starts from a real profile.
    const QByteArray good = [&] {
        QFile file(driver.path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    QByteArray withNul = good;
    // The first newline becomes a NUL byte.
    withNul[good.indexOf('\n')] = '\0';
    QByteArray invalidUtf8 = good;
    // C3 is a UTF-8 lead byte, and 28 after it is not a continuation byte, so the name is no
    // longer valid UTF-8.
    invalidUtf8.replace("\"format\"", "\"f\xC3\x28rmat\"");
    QByteArray utf16;
    // A zero after each of the first 40 bytes gives the ASCII text in little-endian UTF-16.
    for (char c : good.left(40))
        utf16.append(c).append('\0');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not json at all", "not json at all"},
        {"truncated", good.left(good.size() / 2)},
        {"NUL byte", withNul},
        {"invalid UTF-8", invalidUtf8},
        {"number too large", QByteArray(good).replace("\"version\": 2", "\"version\": 1e309")},
        {"hexadecimal number", QByteArray(good).replace("\"version\": 2", "\"version\": 0x10")},
        {"NaN", QByteArray(good).replace("\"version\": 2", "\"version\": NaN")},
        {"deep nesting", QByteArray(100'000, '[') + QByteArray(100'000, ']')},
        {"UTF-16", utf16},
    };
    const QJsonObject before = screen->binding().shownValues();
    for (const auto& c : cases) {
        writeFile(driver.path, c.bytes);
        driver.press("ProfileOpen");
        // The status must carry the parser's message and a byte offset.
        EXPECT_TRUE(driver.status().contains(
            QRegularExpression("^The profile was not opened: the file is not valid JSON \\(.+ "
                               "at byte \\d+\\)\\. No control was changed\\.$")))
            << c.name << ": " << driver.status().toStdString();
        EXPECT_EQ(screen->binding().shownValues(), before) << c.name;
    }
}

TEST_F(ProfilesOffline, AValueAnEditCouldNotHoldIsNeverSaved)
{
    QTemporaryDir files;
    driver.path = files.filePath("p.json");
    driver.open();
    auto* cashLimit = control<SpinEdit>("MaxCash");
    cashLimit->setText("65500"); // as a decoder may leave it: the edit holds at most 65000
    // hasRefusedText confirms the edit has kept text it cannot hold, which Save must then refuse.
    ASSERT_TRUE(cashLimit->hasRefusedText());
    driver.press("ProfileSave");
    EXPECT_TRUE(driver.status().startsWith("The profile was not saved"));
    // The value is named as received, not as typed.
    EXPECT_EQ(driver.result(), "cashLimit received \"65500\", which this console cannot hold");
    EXPECT_FALSE(QFile::exists(driver.path));
    // The technician types a value of their own: that one is the console's, and is saved.
    retype(cashLimit, "60000");
    driver.press("ProfileSave");
    EXPECT_EQ(readJson(driver.path)["settings"].toObject()["cashLimit"].toInt(), 60000);
}

TEST_F(ProfilesOffline, WindowIsReachedByKeyboardAndNamedForAccessibility)
{
    auto* button = control<QPushButton>("ProfilesButton");
    // The button has a fixed place and size on the main window.
    EXPECT_EQ(button->geometry(), QRect(596, 1, 97, 24));
    EXPECT_EQ(button->text(), "Profiles");
    button->setFocus();
    // Space on the focused button opens the window.
    QTest::keyClick(button, Qt::Key_Space);
    QWidget* window = screen->findChild<QWidget*>("ProfilesWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window is not modal, so the console pages stay usable while it is open.
    EXPECT_FALSE(window->isModal());
    for (const char* name :
         {"ProfileReadAll", "ProfileSave", "ProfileOpen", "ProfileWriteAll", "ProfileCancel"}) {
        auto* b = window->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << name;
        // Every button must be reachable with Tab.
        EXPECT_EQ(b->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << name;
    }
    // Alt+S saves: the mnemonic reaches the button.
    QTemporaryDir files;
    driver.path = files.filePath("keys.json");
    driver.open();
    // Alt+S goes to the window itself, and the mnemonic still triggers Save.
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(eventually([&] { return QFile::exists(driver.path); }));
}

TEST_F(ProfilesOffline, ASaveThatCannotBeWrittenKeepsTheOldProfileAndSaysWhy)
{
    QTemporaryDir files;
    driver.path = files.filePath("p.json");
    driver.open();
    const QByteArray old = "{\"format\": \"an older profile\"}\n";
    // No room at all, and room for a part of the profile (a short write).
    for (const rlim_t room : {rlim_t(0), rlim_t(100)}) {
        writeFile(driver.path, old);
        {
            // The limit holds only inside the braces, so reading back the old file afterwards is
            // not limited.
            FileSizeLimit limit(room);
            driver.press("ProfileSave");
        }
        EXPECT_EQ(driver.status(), "The profile was not saved: File too large.") << room;
        QFile file(driver.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The old content survives both the empty write and the short one.
        EXPECT_EQ(file.readAll(), old) << room;
        // The folder holds nothing but p.json, not even a hidden leftover file, after a failed
        // save.
        EXPECT_EQ(
            QDir(files.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"p.json"})
            << room;
    }
}

TEST_F(ProfilesOffline, OpenRefusesWhatIsNotAProfileFileAtOnce)
{
    QTemporaryDir files;
    const QString fifo = files.filePath("fifo.json");
    // The FIFO has no writer, which is the case the refusal must handle without waiting.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = files.filePath("large.json");
    // One byte over session::MaxFileSize is enough to be refused.
    writeFile(large, QByteArray(session::MaxFileSize + 1, ' '));
    const struct {
        QString path;
        QString refusal;
    } cases[] = {
        {fifo, fifo + " is a FIFO, not a file"}, // no writer: a blocking open would wait for ever
        {files.path(), files.path() + " is a folder, not a file"},
        {"/dev/null", "/dev/null is a device, not a file"},
        {large, large + " is too large for a settings profile"},
    };
    driver.open();
    const QJsonObject before = screen->binding().shownValues();
    for (const auto& c : cases) {
        driver.path = c.path;
        // fired() must stay false for every case, the FIFO among them, within the 5 s given.
        FifoWatchdog watchdog(fifo, std::chrono::seconds(5));
        driver.press("ProfileOpen");
        EXPECT_FALSE(watchdog.fired()) << c.path.toStdString();
        EXPECT_EQ(driver.status(),
                  QStringLiteral("The profile was not opened: %1. No control was changed.")
                      .arg(c.refusal));
        EXPECT_EQ(screen->binding().shownValues(), before) << c.path.toStdString();
    }
}

TEST_F(ProfilesOffline, EscapeCancelsARunUnderWayAndOtherwiseClosesTheWindow)
{
    connectPort();
    QWidget* window = driver.open();
    driver.press("ProfileReadAll");
    ASSERT_FALSE(driver.idle());
    // Escape goes to whichever widget has focus while the run is under way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([&] { return driver.idle(); }));
    EXPECT_EQ(driver.status(), "Cancelled: no further sequence was started.");
    EXPECT_TRUE(window->isVisible());
    // The key held down after the press that cancelled: its repeats leave the window open.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"),
                     true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    EXPECT_TRUE(window->isVisible());

    // With no run under way, Escape closes the window from each of these focused widgets.
    for (const char* focused : {"ProfileResult", "ProfileReadAll", "ProfileStatus"}) {
        SCOPED_TRACE(focused);
        driver.open();
        auto* target = window->findChild<QWidget*>(focused);
        target->setFocus();
        ASSERT_TRUE(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}
