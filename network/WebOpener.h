#pragma once

#include <QString>
#include <functional>

// Hands an address to the user's web browser; tests may put a recorder in its place.
namespace WebOpener {

using Opener = std::function<void(const QString& address)>;

// Replaces the browser hand-over; an empty opener restores it.
void setOpener(Opener opener);

// Hands address over exactly as it stands, without waiting for the browser and without looking
// at what it makes of the address. Throws ConsoleError when no browser could be started.
void open(const QString& address);

} // namespace WebOpener
