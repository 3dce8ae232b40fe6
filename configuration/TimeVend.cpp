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

void TMainScreen::sendTimeVendRead()
{
    SendRequest(sites::ReadTimeVend);
}

void TMainScreen::sendTimeVendWrite()
{
    const QByteArray payload =
        QString::asprintf("%u,%u,%d", unsignedValue(TimeVendTimer), unsignedValue(TimeVendDelay),
                          TimeVendAutoVend->isChecked() ? 1 : 0)
            .toLatin1();
    SendRequest(sites::WriteTimeVend, payload);
}

void TMainScreen::decodeTimeVend()
{
    char autoVend = 0;
    const int found = SplitFields(2, &autoVend);
    // A short reply leaves the settings it does not carry as they are.
    const auto& fields = Unit2::Buffers().FieldSlots;
    if (found > 0) TimeVendTimer->setText(QString::fromLatin1(fields[0]));
    if (found > 1) TimeVendDelay->setText(QString::fromLatin1(fields[1]));
    if (found > 2) TimeVendAutoVend->setChecked(isOnFlag(autoVend));
}
