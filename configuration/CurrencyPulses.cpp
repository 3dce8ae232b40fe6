/*
 * Sends the pulse value read or write request for the two pulse page buttons.
 */
#include "console/MainScreen.h"

#include "link/RequestSites.h"

void MainScreen::bReadPulseValueClick()
{
    SendRequest(sites::ReadPulseValues);
}

void MainScreen::bWritePulseValueClick()
{
    SendRequest(sites::WritePulseValues);
}
