/*
 * Gives the main screen a traffic record fed by the controller session from the start, a button
 * for the traffic window, and read access to the record, which exists only after buildTraffic.
 */
#include "console/MainScreen.h"
#include "help/ShowWindow.h"
#include "traffic/SessionRecorder.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficWindow.h"
#include "widgets/Named.h"

#include <QPushButton>

void MainScreen::buildTraffic()
{
    // Parented to the screen, so it lives as long as the screen.
    traffic_ = new traffic::TrafficRecord(traffic::TrafficRecord::DefaultFrameLimit, this);
    traffic::recordSession(*session_, *traffic_);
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
