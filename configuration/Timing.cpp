/*
 * Handles the timing page's buttons: read and save each send their request, and the three mode
 * buttons decide which settings group accepts input.
 */
#include "console/MainScreen.h"

#include "help/ShowWindow.h"
#include "link/RequestSites.h"

#include <QGroupBox>

namespace {

// Exactly one of the two groups is enabled: time vending enables only the time-vend group, and any
// other mode only the opto-pulse group.
void enableVendGroups(QGroupBox* optoPulse, QGroupBox* timeVend, bool timeVending)
{
    optoPulse->setEnabled(!timeVending);
    timeVend->setEnabled(timeVending);
}

} // namespace

void MainScreen::TimingReadClick()
{
    SendRequest(sites::ReadTimings);
}

void MainScreen::TimingSaveClick()
{
    SendRequest(sites::WriteTimings);
}

void MainScreen::ModeStandardClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, false);
}

// Steering enables the same group as Standard.
void MainScreen::ModeSteeringClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, false);
}

void MainScreen::ModeTimeVendClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, true);
}

void MainScreen::TrailingEdgeHelpButtonClick()
{
    showModeless(windows().trailingEdge);
}
