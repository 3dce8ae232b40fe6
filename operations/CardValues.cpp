#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"
#include "widgets/SpinEdit.h"

#include <QLabel>

void TMainScreen::bEscrowClick()
{
    SendRequest(sites::ReadEscrow);
}

void TMainScreen::bDebitValueClick()
{
    SendRequest(sites::WriteDebitValue, QByteArray::number(DebitValue->commit()));
}

void TMainScreen::CreditValueClick()
{
    SendRequest(sites::WriteCreditValue, QByteArray::number(CreditValue->commit()));
}

void TMainScreen::bReadEscrowClick()
{
    SendRequest(sites::ReadEscrowStatus);
}

void TMainScreen::LMDSpeedButton16Click()
{
    SendRequest(sites::CloseCardTransaction);
}
