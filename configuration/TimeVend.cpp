#include "console/MainScreenCardDispenser.h"

#include "help/ShowWindow.h"

void TMainScreen::bTimeVendHelpClick()
{
    showModeless(windows().timeVend);
}
