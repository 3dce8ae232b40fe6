#pragma once

#include <QString>

namespace cli {

// The file of one controller: pattern with "{serial}" and "{port}" replaced by its serial number
// and its port's name, made safe for a file name; or, where pattern is a folder, inFolder so
// replaced, in that folder.
QString outputPath(const QString& pattern, const QString& port, const QString& serial,
                   const QString& inFolder);

} // namespace cli

namespace cli {

// The path a port is opened by: a name with a '/' or one that names a file here is taken from
// this folder; a bare device name ("ttyUSB0") is left for the serial port to find in /dev.
QString devicePath(const QString& port);

} // namespace cli
