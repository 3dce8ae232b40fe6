#include "console/MainScreen.h"
#include "link/SerialLink.h"
#include "session/ControllerSession.h"
#include "session/ConsoleError.h"
#include "widgets/PortSelector.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString ConnectionUpdated = QStringLiteral("Connection status is updated.");
const QString NotConnected = QStringLiteral("Not Connected");

// The device file a port name opens: a bare name such as ttyUSB0 lives in /dev, and a path is
// followed through its symbolic links (/dev/serial/by-id/... to /dev/ttyUSB0). Opening by this
// path makes two names of one device open, and lock, the same file. A name that leads to no file
// is left as it is, so the open fails with the system's reason for that name.
QString devicePath(const QString& name)
{
    const bool isPath = name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./")) ||
                        name.startsWith(QLatin1String("../"));
    const QString location = isPath ? name : QStringLiteral("/dev/") + name;
    const QString canonical = QFileInfo(location).canonicalFilePath();
    if (canonical.isEmpty() || (!isPath && canonical == location)) return name;
    return canonical;
}

} // namespace

void MainScreen::startDisconnected()
{
    SerialLink& port = session_->link();
    port.setActive(false);
    portActive_->setChecked(false);
    DataSentBuffer->clear();
    DataReceivedBuffer->clear();
    port.setBaudRate(19200);
    BaudShow->setText(QString::number(port.baudRate()));
    PortShow->setText(port.portName());
    // The Timing page, built after the first paint, starts with its opto-pulse group enabled
    // and its time-vend group disabled.
}

void MainScreen::selectPort(const QString& name)
{
    session_->link().setActive(false);
    session_->link().setPortName(name);
    portSelector_->choose(name);
    portActive_->setChecked(false);
    PortShow->setText(name);
    CommStatus->setText(QStringLiteral("COM port is changed."));
    portActive_->setEnabled(true);
}

void MainScreen::enablePortSwitch()
{
    portActive_->setEnabled(true);
}

void MainScreen::switchPort(bool checked)
{
    if (!checked) {
        PortStatus->setText(NotConnected);
        session_->close();
        CommStatus->setText(ConnectionUpdated);
        return;
    }
    // The port opened is the one the selector shows: a name typed there without Enter counts as
    // picked now, and with nothing shown nothing is opened.
    if (portSelector_->currentText().trimmed().isEmpty()) {
        const QSignalBlocker quiet(portActive_);
        portActive_->setChecked(false);
        throw ConsoleError("No serial port is chosen: pick one from the list or type its name.");
    }
    if (const QString typed = portSelector_->unconfirmedText(); !typed.isEmpty()) {
        portSelector_->choose(typed);
        PortShow->setText(typed);
    }
    const QString chosen = portSelector_->chosen();
    session_->link().setPortName(devicePath(chosen));
    if (!session_->open()) {
        // Leave the link visibly closed, so later requests say "Packet is not sent.".
        const QSignalBlocker quiet(portActive_);
        portActive_->setChecked(false);
        PortStatus->setText(NotConnected);
        throw ConsoleError(QStringLiteral("Device \"%1\" Open Error !!!\n%2")
                               .arg(chosen, session_->link().errorText()));
    }
    PortStatus->setText(QStringLiteral("Connected"));
    CommStatus->setText(ConnectionUpdated);
}

void MainScreen::Baud9600Click()
{
    selectBaudRate(9600, Baud19200);
}

void MainScreen::Baud19200Click()
{
    selectBaudRate(19200, Baud9600);
}

void MainScreen::selectBaudRate(int baud, QRadioButton* other)
{
    portActive_->setChecked(false);
    session_->link().setActive(false);
    session_->link().setBaudRate(baud);
    PortStatus->setText(NotConnected);
    CommStatus->setText(ConnectionUpdated);
    other->setChecked(false);
    BaudShow->setText(QString::number(session_->link().baudRate()));
}

void MainScreen::linkFailed()
{
    portActive_->setChecked(false);
    PortStatus->setText(NotConnected);
}

void MainScreen::ClearClick()
{
    DataSentBuffer->clear();
    DataReceivedBuffer->clear();
}

void MainScreen::ExitClick()
{
    session_->link().setActive(false);
    close();
}
