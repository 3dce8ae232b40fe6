#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"
#include "widgets/SpinEdit.h"

#include <QLabel>

namespace {

// The escrow states; the controller reports each as a raw byte or as its digit.
struct EscrowState {
    std::uint8_t raw;
    std::uint8_t digit;
    const char* text;
};
constexpr EscrowState EscrowStates[] = {
    {0x00, '0', "No Escrow"},
    {0x01, '1', "Cash Escrow"},
    {0x05, '5', "Bypass Mode"},
    {0x06, '6', "Credit Card"},
};

} // namespace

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

void sites::decodeEscrow(TMainScreen& screen)
{
    screen.Escrow->setText(screen.payloadText());
}

void sites::decodeEscrowStatus(TMainScreen& screen)
{
    // Only the first byte counts; a state the console does not know leaves the label alone.
    const std::uint8_t code = screen.Payload[0];
    for (const EscrowState& state : EscrowStates) {
        if (code == state.raw || code == state.digit)
            screen.EscrowStatus->setText(QString::fromLatin1(state.text));
    }
}
