/*
 * Builds the shared note on how amounts are entered.
 */
#include "configuration/PageParts.h"

pages::Control amountsNote(pages::Cell at)
{
    return pages::caption(
        QStringLiteral("Format:\n5 = .05 dollars\n100 = 1.00 dollars\n2000 = 20.00 dollars"), at);
}
