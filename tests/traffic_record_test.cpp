/*
 * Tests the traffic record that a console keeps of every frame on its port, on a fake port driven
 * by ConsoleFixture. The record is checked for each frame's verdict, command byte and bytes, and
 * for times that never go backward. Other tests check that the logs' Clear and the traffic
 * window's Clear each leave the other's data alone, and that a full record drops old frames while
 * its models keep their rows. The last test checks IsoTimeWriter's text against Qt's own rendering
 * of local time.
 */
#include "support/ConsoleFixture.h"

#include "traffic/FrameText.h"
#include "traffic/TrafficModel.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QDateTime>
#include <QSet>
#include <QTest>
#include <ctime>

using traffic::Verdict;

namespace {

// One row of an expected record: what names the case for SCOPED_TRACE, and bytes is hex text
// turned into bytes by hexBytes.
struct Expected {
    const char* what;
    Verdict verdict;
    std::uint8_t command;
    const char* bytes;
};

// Takes the length from the entry, so the comparison sees exactly the bytes the record holds for
// frame i.
QByteArray recordedBytes(const traffic::TrafficRecord& record, std::size_t i)
{
    return QByteArray(reinterpret_cast<const char*>(record.bytes(i)), record.entry(i).length);
}

} // namespace

using TrafficRecordOfConsole = ConsoleFixture;

TEST_F(TrafficRecordOfConsole, EveryKindOfFrameIsKeptWithItsVerdictAndCommand)
{
    const QByteArray version = replyFrame("V1.07");
    QByteArray spoilt = version;
    // Zeroing the last byte of the frame breaks its checksum, so this reply is recorded as
    // BadChecksum.
    spoilt[spoilt.size() - 1] = char(0x00);

    // No port is connected yet, so this request is recorded as NotSent instead of being written.
    QTest::mouseClick(control<QPushButton>("bDispense"), Qt::LeftButton); // port inactive
    connectPort();
    QTest::mouseClick(control<QPushButton>("bVersion"), Qt::LeftButton);
    reply(version);
    reply(spoilt);
    // Only 8 of the 11 bytes of the version reply arrive.
    port->deliver(version.left(8)); // the rest never comes: the second tick takes it as it is
    screen->session().tick();
    // Two ticks are needed: the reply is taken as Stalled on the second tick, once no more bytes
    // have come.
    screen->session().tick();
    reply(hexBytes("02 01 06 FF 41 42")); // LEN 255 fits no buffer
    // From here every write fails, so the max-cash request is kept as NotSent with its own command
    // byte.
    port->failWrites(true);
    QTest::mouseClick(control<QPushButton>("bReadMaxCash"), Qt::LeftButton);

    const Expected expected[] = {
        {"request with the port inactive", Verdict::NotSent, 0x80, "02 01 80 00 03 80"},
        {"request written", Verdict::Sent, 0xA4, "02 01 A4 00 03 A4"},
        {"reply", Verdict::Good, 0xA4, "02 01 06 05 56 31 2E 30 37 03 4D"},
        {"reply with a wrong checksum", Verdict::BadChecksum, 0xA4,
         "02 01 06 05 56 31 2E 30 37 03 00"},
        // Positions the reply never reached keep the older bytes, as the tick rebuilds it.
        {"reply that stalled", Verdict::Stalled, 0xA4, "02 01 06 05 56 31 2E 30 37 03 00"},
        {"rejected bytes", Verdict::BadPacket, 0xA4, "02 01 06 FF 41 42"},
        {"request whose write failed", Verdict::NotSent, 0xB1, "02 01 B1 00 03 B1"},
    };
    const traffic::TrafficRecord& record = screen->trafficRecord();
    // The sizes are checked first, so the loop can index both the record and the table.
    ASSERT_EQ(record.size(), std::size(expected));
    for (std::size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(record.entry(i).verdict, expected[i].verdict);
        EXPECT_EQ(record.entry(i).command, expected[i].command);
        EXPECT_EQ(recordedBytes(record, i), hexBytes(expected[i].bytes));
        // Frames stay in the order they crossed the line, so each time is at least the one before
        // it.
        if (i > 0) EXPECT_GE(record.entry(i).msecsSinceEpoch, record.entry(i - 1).msecsSinceEpoch);
    }
}

TEST_F(TrafficRecordOfConsole, EachClearEmptiesOnlyItsOwn)
{
    connectPort();
    QTest::mouseClick(control<QPushButton>("bVersion"), Qt::LeftButton);
    reply(replyFrame("V1.07"));

    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); // the logs' "Clear"
    EXPECT_TRUE(sentLines().isEmpty());
    EXPECT_TRUE(receivedLines().isEmpty());
    // The two frames of the version read, a request and its reply, are still in the record.
    EXPECT_EQ(screen->trafficRecord().size(), 2u);

    // A second request adds a third frame before the window's Clear, and it is the only line left
    // in the sent log afterwards. This shows that the window's Clear empties the record and leaves
    // the log alone.
    QTest::mouseClick(control<QPushButton>("bVersion"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("TrafficButton"), Qt::LeftButton);
    auto* window = screen->findChild<TrafficWindow*>("TrafficWindow");
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->findChild<QPushButton*>("ClearButton"), Qt::LeftButton);
    EXPECT_EQ(screen->trafficRecord().size(), 0u);
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_EQ(sentLines(), QStringList{"02 01 A4 00 03 A4 "});
}

TEST_F(TrafficRecordOfConsole, LogsHoldAtLeastADaysLines)
{
    for (const char* name : {"DataSentBuffer", "DataReceivedBuffer"}) {
        auto* log = control<QPlainTextEdit>(name);
        // Each log must keep at least 10'000 lines before it drops old ones.
        EXPECT_GE(log->maximumBlockCount(), 10'000) << name;
    }
}

// A record at its limit gives up its oldest quarter; the rows of the table, filtered or not,
// keep showing the frames they showed.
TEST(TrafficRecordLimit, OldestFramesGiveWayAndTheRowsFollow)
{
    // A limit of 8 frames. Adding the 9th frame drops frames 0 and 1, and adding the 11th drops
    // frames 2 and 3, which leaves frames 4 to 11.
    traffic::TrafficRecord record(8);
    traffic::TrafficModel all(record);
    traffic::TrafficModel odd(record);
    // The filter has no command and the text "odd", so this model shows only odd-numbered frames.
    odd.setFilter(traffic::TrafficFilter(std::nullopt, QStringLiteral("odd")));
    for (int i = 0; i < 12; ++i) {
        const QByteArray text = (i % 2 ? "odd " : "even ") + QByteArray::number(i);
        // The time is i, so each frame's msecsSinceEpoch is its number, and column 5 shows its
        // text.
        record.add(i, Verdict::BadPacket, 0x80, reinterpret_cast<const std::uint8_t*>(text.data()),
                   text.size());
    }
    // Full at 8 frames: the 9th and the 11th frame each make room by dropping two.
    ASSERT_EQ(record.size(), 8u);
    auto texts = [](const traffic::TrafficModel& model) {
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row)
            cells << model.index(row, 5).data().toString();
        return cells;
    };
    EXPECT_EQ(texts(all), (QStringList{"even 4", "odd 5", "even 6", "odd 7", "even 8", "odd 9",
                                       "even 10", "odd 11"}));
    // The filtered model loses the rows of the dropped frames 1 and 3 and keeps the rows it
    // already showed.
    EXPECT_EQ(texts(odd), (QStringList{"odd 5", "odd 7", "odd 9", "odd 11"}));
    EXPECT_EQ(record.entry(0).msecsSinceEpoch, 4);
}

// The saved times, written digit by digit, read as Qt renders them, through a year of a zone
// with summer time and minute by minute across both changes.
TEST(TrafficTimes, IsoTimesMatchQtsInAZoneWithSummerTime)
{
    const QByteArray oldZone = qgetenv("TZ");
    // A POSIX TZ rule: CET at UTC+1, and CEST from the last Sunday of March to the last Sunday of
    // October, ending at 03:00. tzset makes the C library read TZ again.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    const std::int64_t newYear =
        QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    std::vector<std::int64_t> times;
    // Steps of 25'999'007 ms, about 7.2 hours and not a whole number of seconds, so the samples
    // over the year fall at changing times of day and milliseconds.
    for (std::int64_t t = newYear; t < newYear + 366LL * 86'400'000; t += 25'999'007)
        times.push_back(t);
    for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        // Both changes happen at 01:00 UTC on these days. The sweep runs one hour each side of the
        // change in steps of 60'001 ms, about 120 samples.
        const std::int64_t change = QDateTime(day, QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        for (std::int64_t t = change - 3'600'000; t < change + 3'600'000; t += 60'001)
            times.push_back(t);
    }
    traffic::IsoTimeWriter writer;
    QSet<QString> offsets;
    for (const std::int64_t t : times) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(t);
        // Converting the time to its own offset keeps the same instant, and the ISO text then ends
        // with that offset.
        const QString expected =
            local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
        QByteArray written;
        writer.append(written, t);
        ASSERT_EQ(QString::fromLatin1(written), expected) << t;
        offsets << expected.right(6);
    }
    EXPECT_EQ(offsets, (QSet<QString>{"+01:00", "+02:00"})) << "the zone did not take effect";
    // Puts back the TZ that was there before, or removes TZ if there was none, so later tests see
    // the usual zone.
    oldZone.isNull() ? qunsetenv("TZ") : qputenv("TZ", oldZone);
    tzset();
}
