#pragma once

#include "console/ErrorBox.h"
#include "network/WebOpener.h"
#include "profiles/ProfileDialogs.h"

#include <QString>
#include <chrono>
#include <functional>
#include <thread>

class QWidget;

// What the main window and its windows ask of the desktop, given to the window when it is made.
// Each defaults to the real desktop behaviour; a test or a tool answers in its stead.
struct WindowServices {
    // Shows a message, its full stop already added, in the error box.
    ErrorBox::Reporter reportError = ErrorBox::showDialog;
    // Hands a web address to the browser; throws ConsoleError when none could be started.
    std::function<void(const QString& address)> openWebAddress = WebOpener::open;
    // The blocking pause some requests take after their write, so that a slow controller is not
    // hurried.
    std::function<void(std::chrono::milliseconds pause)> pauseAfterWrite =
        [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
    // The profile file to save or open; an empty text when the user cancelled.
    std::function<QString(QWidget* parent, profiles::FileUse use)> chooseProfileFile =
        profiles::chooseProfileFile;
    // Whether a write of every setting writes the network settings too.
    std::function<profiles::NetworkAnswer(QWidget* parent, const QString& question)>
        askToWriteNetwork = profiles::askToWriteNetwork;
};
