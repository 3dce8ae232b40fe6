#include "console/MainScreenCardDispenser.h"
#include "help/ShowWindow.h"
#include "link/Unit2.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficWindow.h"
#include "widgets/Named.h"

#include <QPushButton>

void TMainScreen::buildTraffic()
{
    traffic_ = new traffic::TrafficRecord(traffic::TrafficRecord::DefaultFrameLimit, this);
    auto* button =
        named(new QPushButton(QStringLiteral("Traffic"), this), "TrafficButton", {454, 1, 97, 24});
    wire(button, &QPushButton::clicked, &TMainScreen::TrafficClick);
}

void TMainScreen::TrafficClick()
{
    // Made on first use, so that start-up builds no more than the window shows.
    if (!trafficWindow_) trafficWindow_ = new TrafficWindow(*traffic_, this);
    showModeless(trafficWindow_);
}

const traffic::TrafficRecord& TMainScreen::trafficRecord() const
{
    return *traffic_;
}

void TMainScreen::recordFrame(traffic::Verdict verdict, const std::uint8_t* bytes,
                              std::uint32_t length)
{
    traffic_->add(verdict, LastCommand, bytes, length);
}

traffic::Verdict TMainScreen::replyVerdict(int start) const
{
    if (RxCount < start + static_cast<std::int32_t>(wire::frameLength(PayloadLength)))
        return traffic::Verdict::Stalled;
    const std::uint8_t* frame = Unit2::Buffers().TxFrame;
    return Unit2::XorChecksum(frame, wire::checksumOffset(PayloadLength)) == RxChecksum
               ? traffic::Verdict::Good
               : traffic::Verdict::BadChecksum;
}
