#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"
#include "link/Unit2.h"
#include "widgets/SpinEdit.h"

#include <QStringList>

void TMainScreen::bReadPulseValueClick()
{
    SendRequest(sites::ReadPulseValues);
}

void sites::sendCurrencyPulseRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadPulseValues);
}

void TMainScreen::bWritePulseValueClick()
{
    // The page's buttons send the texts as shown once editing has ended.
    QStringList texts;
    for (SpinEdit* pulse : CurrencyPulse) {
        pulse->commit();
        texts << pulse->text();
    }
    SendRequest(sites::WritePulseValues, texts.join(QLatin1Char(',')).toLatin1());
}

void sites::sendCurrencyPulseWrite(TMainScreen& screen)
{
    // The general write sends each edit's value, which the edit shows from now on.
    QByteArrayList values;
    for (SpinEdit* pulse : screen.CurrencyPulse)
        values << QByteArray::number(pulse->commit());
    screen.SendRequest(sites::WritePulseValues, values.join(','));
}

void sites::decodeCurrencyPulses(TMainScreen& screen)
{
    // Missing fields leave their slots as an earlier reply left them; all six edits take them.
    screen.SplitFields(static_cast<int>(screen.CurrencyPulse.size()));
    const auto& fields = Unit2::Buffers().FieldSlots;
    for (std::size_t k = 0; k < screen.CurrencyPulse.size(); ++k)
        screen.CurrencyPulse[k]->setText(QString::fromLatin1(fields[k]));
}
