/*
 * Click handlers of the card value buttons, each sending one request site; debit and credit send
 * their spin edit's committed value as decimal text.
 */
#include "console/MainScreen.h"

#include "link/RequestSites.h"
#include "widgets/SpinEdit.h"

#include <QLabel>

void MainScreen::bEscrowClick()
{
    SendRequest(sites::ReadEscrow);
}

void MainScreen::bDebitValueClick()
{
    SendRequest(sites::WriteDebitValue, QByteArray::number(DebitValue->commit()));
}

void MainScreen::CreditValueClick()
{
    SendRequest(sites::WriteCreditValue, QByteArray::number(CreditValue->commit()));
}

void MainScreen::bReadEscrowClick()
{
    SendRequest(sites::ReadEscrowStatus);
}

void MainScreen::closeCardTransaction()
{
    SendRequest(sites::CloseCardTransaction);
}
