#include "console/MainScreenCardDispenser.h"

#include "configuration/WireValues.h"
#include "help/ShowWindow.h"
#include "link/RequestSites.h"
#include "link/Unit2.h"

#include <QCheckBox>

void TMainScreen::bTimeVendHelpClick()
{
    showModeless(windows().timeVend);
}

void sites::sendTimeVendRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadTimeVend);
}

void sites::sendTimeVendWrite(TMainScreen& screen)
{
    const QByteArray payload = QString::asprintf("%u,%u,%d", unsignedValue(screen.TimeVendTimer),
                                                 unsignedValue(screen.TimeVendDelay),
                                                 screen.TimeVendAutoVend->isChecked() ? 1 : 0)
                                   .toLatin1();
    screen.SendRequest(sites::WriteTimeVend, payload);
}

void sites::decodeTimeVend(TMainScreen& screen)
{
    char autoVend = 0;
    const int found = screen.SplitFields(2, &autoVend);
    // A short reply leaves the settings it does not carry as they are.
    const auto& fields = Unit2::Buffers().FieldSlots;
    if (found > 0) screen.TimeVendTimer->setText(QString::fromLatin1(fields[0]));
    if (found > 1) screen.TimeVendDelay->setText(QString::fromLatin1(fields[1]));
    if (found > 2) screen.TimeVendAutoVend->setChecked(isOnFlag(autoVend));
}
