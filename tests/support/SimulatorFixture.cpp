/*
 * Runs the controller simulator as a child process on a link path in a temporary folder, then
 * connects a real main window to it through the port controls. start launches the simulator and
 * waits for its first line before connecting. TearDown destroys the window before it terminates
 * the simulator. waitUntil polls while serving events, and text and receivedLines read controls
 * back by object name.
 */
#include "support/SimulatorFixture.h"

#include "console/Startup.h"
#include "widgets/PortSelector.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

void SimulatorFixture::start(const QStringList& simulatorOptions)
{
    startSimulator(simulatorOptions);
    // startSimulator's ASSERTs return only from that function, so the fatal failure is checked
    // here before any attempt to connect to a simulator that never came up.
    if (HasFatalFailure()) return;
    connectConsole();
}

void SimulatorFixture::connectConsole()
{
    services.reportError = [this](const QString& m) { errors << m; };
    screen = createMainScreen(nullptr, services);
    screen->buildDeferredPages(); // the tests call handlers directly
    screen->show();
    auto* selector = control<PortSelector>("nrDeviceBox1");
    // The path replaces any text in the selector's edit and is confirmed with Return before ACTIVE
    // is clicked. If the status is not Connected, the reported errors are printed.
    selector->lineEdit()->selectAll();
    QTest::keyClicks(selector->lineEdit(), linkPath);
    QTest::keyClick(selector->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(control<QCheckBox>("CommON1"), Qt::LeftButton);
    ASSERT_EQ(text("PortStatus"), "Connected") << errors.join('\n').toStdString();
}

void SimulatorFixture::startSimulator(const QStringList& simulatorOptions)
{
    ASSERT_TRUE(folder.isValid());
    linkPath = folder.filePath(QStringLiteral("corvan"));
    simulator.start(QStringLiteral(CORVAN_SIM_PATH),
                    QStringList{QStringLiteral("--link"), linkPath} + simulatorOptions);
    ASSERT_TRUE(simulator.waitForStarted());
    // waitUntil serves events while it waits, so canReadLine sees the simulator's first line
    // arrive.
    ASSERT_TRUE(waitUntil([&] { return simulator.canReadLine(); }));
    ASSERT_TRUE(simulator.readLine().startsWith("Simulated controller on "));
}

void SimulatorFixture::TearDown()
{
    screen.reset();
    // Only a running simulator is terminated, and the wait keeps the process from outliving the
    // test.
    if (simulator.state() != QProcess::NotRunning) {
        simulator.terminate();
        simulator.waitForFinished();
    }
}

bool SimulatorFixture::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds wait)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < wait.count())
        QTest::qWait(10);
    // done is checked once more after the loop, so a condition met during the last wait still
    // counts.
    return done();
}

bool SimulatorFixture::waitForReplies(int count)
{
    return waitUntil([&] { return receivedLines().size() >= count; });
}

void SimulatorFixture::press(const char* button)
{
    QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
}

QString SimulatorFixture::text(const char* name) const
{
    QWidget* w = control(name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    // A control that holds a line edit without being one is read through that inner edit. A plain
    // QLineEdit is read next, and anything else gives an empty string.
    if (auto* edit = w ? w->findChild<QLineEdit*>() : nullptr; edit && !qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return {};
}

QStringList SimulatorFixture::receivedLines() const
{
    const QString log = control<QPlainTextEdit>("DataReceivedBuffer")->toPlainText();
    // An empty log gives no lines, not one empty line.
    return log.isEmpty() ? QStringList() : log.split(QLatin1Char('\n'));
}
