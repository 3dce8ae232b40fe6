#pragma once

#include "console/PageTable.h"

// Pieces that several setting pages share.

// The four-line note that says amounts are entered in cents.
pages::Control amountsNote(pages::Cell at);

// Width of a five-digit spin edit with its arrows, in pixels.
constexpr int FiveDigitEditWidth = 58;
