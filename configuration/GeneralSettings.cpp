/*
 * Sends the general mode read or write request for the General page's buttons.
 */
#include "console/MainScreen.h"

#include "link/RequestSites.h"

void MainScreen::GeneralReadSettingsClick()
{
    SendRequest(sites::ReadGeneralMode);
}

void MainScreen::GeneralWriteSettingsClick()
{
    SendRequest(sites::WriteGeneralMode);
}
