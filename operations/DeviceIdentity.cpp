/*
 * Click handlers of the four identity readers, each sending one request site and nothing else.
 */
#include "console/MainScreen.h"

#include "link/RequestSites.h"

#include <QLabel>

void MainScreen::VersionCheck()
{
    SendRequest(sites::ReadVersion);
}

void MainScreen::bSystemModeClick()
{
    SendRequest(sites::ReadSystemMode);
}

void MainScreen::bReadSerialNumberClick()
{
    SendRequest(sites::ReadSerialNumber);
}

void MainScreen::bReadSystemStatusClick()
{
    SendRequest(sites::ReadSystemStatus);
}
