#include "console/MainScreenCardDispenser.h"

#include "configuration/WireValues.h"
#include "help/ShowWindow.h"
#include "link/RequestSites.h"
#include "link/Unit2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

// The page reads and writes opto-pulse input #1 only.
constexpr char OptoPulsePosition[] = "1";

void enableVendGroups(QGroupBox* optoPulse, QGroupBox* timeVend, bool timeVending)
{
    optoPulse->setEnabled(!timeVending);
    timeVend->setEnabled(timeVending);
}

} // namespace

void TMainScreen::TimingReadClick()
{
    SendRequest(sites::ReadTimings, QByteArray(OptoPulsePosition));
}

void TMainScreen::TimingSaveClick()
{
    const QByteArray payload =
        QString::asprintf("%s,%u,%u,%u,%d", OptoPulsePosition, unsignedValue(TimingSense1),
                          unsignedValue(TimingBlind1), unsignedValue(TimingReset1),
                          TrailingEdge1->isChecked() ? 1 : 0)
            .toLatin1();
    // The technician sees the values as text above the frame that carries them.
    DataSentBuffer->appendPlainText(QString::fromLatin1(payload));
    SendRequest(sites::WriteTimings, payload);
}

void TMainScreen::ModeStandardClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, false);
}

void TMainScreen::ModeSteeringClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, false);
}

void TMainScreen::ModeTimeVendClick()
{
    enableVendGroups(OptoPulseGroup, TimeVendGroup, true);
}

void TMainScreen::TrailingEdgeHelpButtonClick()
{
    showModeless(windows().trailingEdge);
}

void sites::decodeTiming(TMainScreen& screen)
{
    char trailingEdge = 0;
    const int found = screen.SplitFields(3, &trailingEdge);
    // Missing timings take what their slots still hold from an earlier reply.
    const auto& fields = Unit2::Buffers().FieldSlots;
    screen.TimingSense1->setText(QString::fromLatin1(fields[0]));
    screen.TimingBlind1->setText(QString::fromLatin1(fields[1]));
    screen.TimingReset1->setText(QString::fromLatin1(fields[2]));
    // Without a fourth field the edge is unknown, so the box keeps its state.
    if (found > 3) screen.TrailingEdge1->setChecked(isOnFlag(trailingEdge));
}
