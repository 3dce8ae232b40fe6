#pragma once

#include <QString>

// Hands an address to the user's web browser.
namespace WebOpener {

// Hands address over exactly as it stands, without waiting for the browser and without looking
// at what it makes of the address. Throws ConsoleError when no browser could be started.
void open(const QString& address);

} // namespace WebOpener
