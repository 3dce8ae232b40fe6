#include "support/SimulatorFixture.h"

#include "link/Wire.h"
#include "traffic/TrafficModel.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficWindow.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using traffic::Verdict;
using TrafficOnSimulator = SimulatorFixture;

// Every second reply spoilt and every reply written in two parts: the record still holds the
// read's frames in the order they crossed the line, each with its own verdict.
TEST_F(TrafficOnSimulator, GeneralReadIsRecordedInOrderWithVerdicts)
{
    start({"--bad-checksum-every", "2", "--split-gap", "300"});
    press("GeneralReadSettings");
    ASSERT_TRUE(waitForReplies(3));
    QTest::qWait(600); // a further tick finds nothing more

    const struct {
        Verdict verdict;
        std::uint8_t command;
    } expected[] = {
        {Verdict::Sent, 0xC2},        {Verdict::Good, 0xC2}, {Verdict::Sent, 0xE6},
        {Verdict::BadChecksum, 0xE6}, {Verdict::Sent, 0x8A}, {Verdict::Good, 0x8A},
    };
    const traffic::TrafficRecord& record = screen->trafficRecord();
    ASSERT_EQ(record.size(), std::size(expected));
    for (std::size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record.entry(i).verdict, expected[i].verdict) << "frame " << i;
        EXPECT_EQ(record.entry(i).command, expected[i].command) << "frame " << i;
        if (i > 0) EXPECT_GE(record.entry(i).msecsSinceEpoch, record.entry(i - 1).msecsSinceEpoch);
    }
    EXPECT_EQ(record.bytes(0)[wire::CommandOffset], 0xC2);

    press("TrafficButton");
    auto* window = screen->findChild<TrafficWindow*>("TrafficWindow");
    ASSERT_NE(window, nullptr);
    const QAbstractItemModel* model = window->table()->model();
    ASSERT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->index(3, 2).data().toString(), "E6h Read cash limit (settings)");
    EXPECT_EQ(model->index(3, 6).data().toString(), "BAD checksum");
}
