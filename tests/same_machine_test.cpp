#include "console/MainScreen.h"
#include "console/SettingsBinding.h"
#include "console/Startup.h"
#include "console/WindowServices.h"
#include "session/ControllerSession.h"
#include "session/ProfileRun.h"
#include "session/ProfileValues.h"
#include "support/ProfilesDriver.h"
#include "support/QtPrinters.h"
#include "support/ScriptedController.h"
#include "widgets/PortSelector.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The same scripted controller driven once through the window, on its tick, and once by a
// session without a window, reply by reply: the same requests leave, byte for byte, and the
// same values arrive. Its script holds a cash limit the console cannot hold (65500), a short
// reply (three pulse values of six) and a reply with a wrong checksum (the timings).
namespace {

using session::Key;

ScriptedController* scriptedController()
{
    CorvanSim::ControllerState state;
    state.cashLimit = {65500};
    state.serialNumber = "CV-SAME-1";
    state.prices9to16 = {91, 92, 93, 94, 95, 96, 97, 98};
    auto* port =
        new ScriptedController(state, {{0x8A, {.fieldsKept = 3}}, {0x99, {.badChecksum = true}}});
    port->setPortName(QStringLiteral("ttyS0"));
    return port;
}

QString text(const session::Settings& settings, Key key)
{
    return std::get<QString>(settings.value(key));
}

} // namespace

TEST(SameMachine, TheWindowAndAHeadlessSessionSendTheSameBytesAndTakeTheSameValues)
{
    QStringList errors;
    WindowServices services;
    services.reportError = [&](const QString& message) { errors << message; };
    ProfilesDriver profiles;
    profiles.answerDialogsOf(services);

    // Through the window: the port row, then "Read all" and "Write all and verify".
    ScriptedController* windowPort = scriptedController();
    std::unique_ptr<MainScreen> screen = createMainScreen(windowPort, services);
    screen->show();
    auto* selector = screen->findChild<PortSelector*>("nrDeviceBox1");
    selector->lineEdit()->selectAll();
    QTest::keyClicks(selector->lineEdit(), QStringLiteral("ttyS0"));
    QTest::keyClick(selector->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(screen->findChild<QCheckBox*>("CommON1"), Qt::LeftButton);
    profiles.screen = screen.get();
    profiles.open();
    // The window's own timer ticks too; ticking in between only saves the test the waits.
    const auto runToEnd = [&](const char* button) {
        profiles.press(button);
        QElapsedTimer clock;
        clock.start();
        while (!profiles.idle() && clock.elapsed() < 30'000) {
            QTest::qWait(1);
            screen->session().tick();
        }
        ASSERT_TRUE(profiles.idle()) << profiles.status().toStdString();
    };
    runToEnd("ProfileReadAll");
    const QJsonObject windowRead = screen->binding().shownValues();
    runToEnd("ProfileWriteAll");
    const QJsonObject windowReadBack = screen->binding().shownValues();

    // Without a window: the session alone, taking each reply as soon as it is whole.
    ScriptedController* headlessPort = scriptedController();
    session::ControllerSession headless(
        std::unique_ptr<SerialLink>(headlessPort),
        {.intake = session::ControllerSession::Intake::ReplyDriven});
    ASSERT_TRUE(headless.open());
    session::ProfileRun run(headless);
    std::optional<session::ProfileRun::Outcome> outcome;
    QObject::connect(&run, &session::ProfileRun::finished,
                     [&](const session::ProfileRun::Outcome& o) { outcome = o; });
    run.read();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10'000));
    EXPECT_EQ(outcome->read, windowRead);
    outcome.reset();
    run.writeAndVerify(session::profileValues(headless.settings()), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10'000));

    EXPECT_EQ(headlessPort->writes, windowPort->writes);
    EXPECT_EQ(outcome->read, windowReadBack);
    EXPECT_EQ(outcome->read.value("cashLimit"), QJsonValue(65000)); // held as the edit holds it
    EXPECT_EQ(outcome->read.value("price16"), QJsonValue(98));
    EXPECT_EQ(text(headless.settings(), Key::Version),
              screen->findChild<QLabel*>("ReadVersion")->text());
    EXPECT_EQ(text(headless.settings(), Key::SerialNumber),
              screen->findChild<QLabel*>("ReadSerialNumber")->text());
    EXPECT_EQ(text(headless.settings(), Key::MacAddress),
              screen->findChild<QLineEdit*>("MacAddress")->text());
    EXPECT_EQ(outcome->differences.join(u'\n'),
              outcome->differences.isEmpty() ? QString() : profiles.result());
    EXPECT_EQ(errors, QStringList());
}
