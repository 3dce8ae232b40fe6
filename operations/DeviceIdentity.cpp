#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"

#include <QLabel>

void TMainScreen::VersionCheck()
{
    SendRequest(sites::ReadVersion);
}

void TMainScreen::bSystemModeClick()
{
    SendRequest(sites::ReadSystemMode);
}

void TMainScreen::bReadSerialNumberClick()
{
    SendRequest(sites::ReadSerialNumber);
}

void TMainScreen::bReadSystemStatusClick()
{
    SendRequest(sites::ReadSystemStatus);
}

// The controller's own texts, shown as they come.

void sites::decodeVersion(TMainScreen& screen)
{
    screen.ReadVersion->setText(screen.payloadText());
}

void sites::decodeSystemMode(TMainScreen& screen)
{
    screen.ReadSystemMode->setText(screen.payloadText());
}

void sites::decodeSerialNumber(TMainScreen& screen)
{
    screen.ReadSerialNumber->setText(screen.payloadText());
}

void sites::decodeSystemStatus(TMainScreen& screen)
{
    screen.ReadSystemStatus->setText(screen.payloadText());
}
