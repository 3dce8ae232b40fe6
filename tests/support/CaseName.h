#pragma once

#include <string>
#include <string_view>

// A parameterised case's name from its description, so that a reader can run it by name:
// "LEN 249: the longest reply" becomes "LEN249TheLongestReply".
std::string caseName(std::string_view description);
