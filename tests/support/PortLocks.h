#pragma once

#include "support/PseudoTerminal.h"

#include <QString>
#include <memory>

// Qt's lock file for a port opened by path (LCK.. and the name below /dev/, '/' as '_'),
// wherever Qt keeps it; empty when no such file exists.
QString lockFileOf(const QString& portPath);

// A pseudo-terminal whose number carries no lock file left by some other process, so that a
// test opening it never meets "Permission error while locking the device.".
std::unique_ptr<PseudoTerminal> unlockedPseudoTerminal();
