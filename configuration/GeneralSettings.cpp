#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"

void TMainScreen::GeneralReadSettingsClick()
{
    SendRequest(sites::ReadGeneralMode);
}

void TMainScreen::GeneralWriteSettingsClick()
{
    SendRequest(sites::WriteGeneralMode);
}
