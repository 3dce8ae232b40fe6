#include "console/MainScreen.h"
#include "help/ShowWindow.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficWindow.h"
#include "widgets/Named.h"

#include <QPushButton>

void MainScreen::buildTraffic()
{
    traffic_ = new traffic::TrafficRecord(traffic::TrafficRecord::DefaultFrameLimit, this);
    auto* button =
        named(new QPushButton(QStringLiteral("Traffic"), this), "TrafficButton", {454, 1, 97, 24});
    connectHandler(button, &QPushButton::clicked, &MainScreen::TrafficClick);
}

void MainScreen::TrafficClick()
{
    // Made on first use, so that start-up builds no more than the window shows.
    if (!trafficWindow_) trafficWindow_ = new TrafficWindow(*traffic_, this);
    showModeless(trafficWindow_);
}

const traffic::TrafficRecord& MainScreen::trafficRecord() const
{
    return *traffic_;
}

void MainScreen::recordFrame(traffic::Verdict verdict, std::uint8_t command,
                             const QByteArray& bytes)
{
    traffic_->add(verdict, command, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
}
