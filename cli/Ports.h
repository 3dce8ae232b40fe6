#pragma once

#include "cli/Invocation.h"
#include "cli/JobResult.h"

#include <QString>

namespace cli {

// The serial ports of this machine, a line each: the stable name under /dev/serial/by-id where
// there is one, the device, and what the system says it is.
QString listPorts();

// Asks each port named for the controller's version and serial number at both rates, all ports
// at once; returns when every port has been asked. Opening a port raises DTR and writes frames
// to whatever is attached, so only the ports named are touched.
std::vector<JobResult> probePorts(const Invocation& run);

} // namespace cli
