#pragma once

#include <memory>

class SerialLink;
class MainScreen;

// Creates the main window; the four secondary windows it shows are made, hidden, when one is
// first shown.
std::unique_ptr<MainScreen> createMainScreen(SerialLink* port = nullptr);

// Starts the application: main window centred on the screen, event loop, exit code 0.
int runConsole(int argc, char* argv[]);
