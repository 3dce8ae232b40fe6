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

void TMainScreen::decodeVersion()
{
    ReadVersion->setText(payloadText());
}

void TMainScreen::decodeSystemMode()
{
    ReadSystemMode->setText(payloadText());
}

void TMainScreen::decodeSerialNumber()
{
    ReadSerialNumber->setText(payloadText());
}

void TMainScreen::decodeSystemStatus()
{
    ReadSystemStatus->setText(payloadText());
}
