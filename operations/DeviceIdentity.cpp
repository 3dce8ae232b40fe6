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
