#include "console/MainScreen.h"

#include "link/RequestSites.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>

namespace {

constexpr std::uint8_t HardReset = '1';
constexpr std::uint8_t SoftReset = '0';

} // namespace

void MainScreen::bWriteMaxCashClick()
{
    SendRequest(sites::WriteCashLimit, QByteArray::number(WriteMaxCash->commit()));
}

void MainScreen::bReadMaxCashClick()
{
    SendRequest(sites::ReadCashLimit);
}

void MainScreen::bPayoutChangeClick()
{
    SendRequest(sites::PayOutChange);
}

void MainScreen::bRestoreClick()
{
    // "Restore" arms one press: unarmed, the press does nothing at all; armed, it disarms
    // whether or not the request goes out.
    if (!cRestore->isChecked()) return;
    const auto disarm = qScopeGuard([this] { cRestore->setChecked(false); });
    SendRequest(sites::RestoreDefaults, cHardReset->isChecked() ? HardReset : SoftReset);
}
