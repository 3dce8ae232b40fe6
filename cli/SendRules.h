#pragma once

#include "link/RequestSite.h"

#include <string_view>

namespace cli {

// Whether a command changes what the controller holds or does (a write, a payout, a restore):
// every row of the table of commands but its reads.
inline bool changesController(const RequestSite& site)
{
    return !std::string_view(site.name).starts_with("Read ");
}

} // namespace cli
