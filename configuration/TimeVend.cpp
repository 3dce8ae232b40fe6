/*
 * Opens the time-vend help window, leaving the main screen usable.
 */
#include "console/MainScreen.h"

#include "help/ShowWindow.h"

void MainScreen::bTimeVendHelpClick()
{
    showModeless(windows().timeVend);
}
