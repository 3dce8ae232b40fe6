#include "console/MainScreenCardDispenser.h"

#include "help/ShowWindow.h"
#include "link/RequestSites.h"

#include <QGroupBox>

namespace {

void enableVendGroups(QGroupBox* optoPulse, QGroupBox* timeVend, bool timeVending)
{
    optoPulse->setEnabled(!timeVending);
    timeVend->setEnabled(timeVending);
}

} // namespace

void TMainScreen::TimingReadClick()
{
    SendRequest(sites::ReadTimings);
}

void TMainScreen::TimingSaveClick()
{
    SendRequest(sites::WriteTimings);
}

void TMainScreen::ModeStandardClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, false);
}

void TMainScreen::ModeSteeringClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, false);
}

void TMainScreen::ModeTimeVendClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, true);
}

void TMainScreen::TrailingEdgeHelpButtonClick()
{
    showModeless(windows().trailingEdge);
}
