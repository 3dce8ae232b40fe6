#include "console/MainScreenCardDispenser.h"

#include "configuration/WireValues.h"
#include "link/RequestSites.h"
#include "session/ConsoleError.h"
#include "widgets/SpinEdit.h"

#include <QRadioButton>
#include <algorithm>
#include <array>

using namespace std::chrono_literals;

namespace {

constexpr int NoMode = -1;

} // namespace

void TMainScreen::GeneralReadSettingsClick()
{
    SendRequest(sites::ReadGeneralMode);
}

void TMainScreen::GeneralWriteSettingsClick()
{
    // Mode buttons in the order of their values on the wire.
    const std::array modes{ModeStandard, ModeSteering, ModeTimeVend};
    const auto selected =
        std::find_if(modes.begin(), modes.end(), [](QRadioButton* b) { return b->isChecked(); });
    // Only an unknown mode in a read reply leaves none selected; never send a made-up one.
    // The save buttons sit on pages without mode buttons, so say where the modes are.
    if (selected == modes.end()) {
        throw ConsoleError("No system mode is selected. Choose Standard, Steering or TimeVend on "
                           "the \"Timing\" page.");
    }
    SendRequest(sites::WriteGeneralMode, static_cast<std::uint8_t>(selected - modes.begin()));
}

void sites::decodeGeneralMode(TMainScreen& screen)
{
    const std::array modes{screen.ModeStandard, screen.ModeSteering, screen.ModeTimeVend};
    for (QRadioButton* button : modes) {
        // The checked button of an exclusive set refuses to be unchecked on its own.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    const int mode = systemModeOf(screen.Payload[0], static_cast<int>(modes.size()));
    // Checking a button runs its mode handler, as a click does.
    if (mode != NoMode) modes[mode]->setChecked(true);
}

void sites::decodeGeneralCashLimit(TMainScreen& screen)
{
    screen.MaxCash->setText(screen.payloadText());
}

void sites::sendGeneralCashLimitRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadGeneralCashLimit);
}

void sites::sendGeneralCashLimitWrite(TMainScreen& screen)
{
    screen.SendRequest(sites::WriteGeneralCashLimit, QByteArray::number(screen.MaxCash->commit()));
}
