#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"

void TMainScreen::bReadPulseValueClick()
{
    SendRequest(sites::ReadPulseValues);
}

void TMainScreen::bWritePulseValueClick()
{
    SendRequest(sites::WritePulseValues);
}
