#pragma once

#include "console/WindowServices.h"

#include <memory>

class SerialLink;
class MainScreen;

// Creates the main window; the four secondary windows it shows are made, hidden, when one is
// first shown. Without a port the window uses the system's serial ports.
std::unique_ptr<MainScreen> createMainScreen(SerialLink* port = nullptr,
                                             WindowServices services = {});

// Starts the application: main window centred on the screen, event loop, exit code 0.
int runConsole(int argc, char* argv[]);
