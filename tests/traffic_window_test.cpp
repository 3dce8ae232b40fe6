/*
 * Tests the traffic window that opens over a console on a fake port. The tests cover its rows and
 * colours, its filters, following new frames, copying with Ctrl+C, saving to tab- or
 * comma-separated files, refusing or failing a save without losing the old file, and closing with
 * Escape. The fixture's SetUp fills the record with five frames and opens the window. Its helpers
 * read cells through the table's own model, so they see only the filtered rows. saveTo sets a file
 * chooser that returns a fixed path, so no dialog appears, and treats Save being enabled again as
 * the end of the save. One test calls saveTraffic directly, with no window.
 */
#include "support/ConsoleFixture.h"
#include "support/FileSizeLimit.h"

#include "traffic/TrafficFile.h"
#include "traffic/TrafficModel.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficSnapshot.h"
#include "traffic/TrafficWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>

namespace {

// Column indexes of both the table and the saved file. In this file, Verdict names column 6; the
// verdict type is always written traffic::Verdict.
enum Col { Time, Direction, Command, Length, Bytes, Text, Verdict };

// If the file cannot be opened, the test is marked failed and the returned bytes are empty.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The ASSERTs return from this void helper early, so a failed write stops the helper but not the
// test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden makes a leftover dot-named temporary file appear, and System makes a FIFO appear, so any
// leftover file shows up in the list.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

} // namespace

// The traffic window over a console on a fake port, after a version read, a reply with a bad
// checksum, and a pulse-value read whose payload holds commas and a byte that is not printable.
class TrafficWindowTest : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // The frames are, in order: the version request, its good reply, the same reply with a
        // zeroed checksum byte, the pulse-value request, and its reply.
        connectPort();
        QTest::mouseClick(control<QPushButton>("bVersion"), Qt::LeftButton);
        reply(replyFrame("V1.07"));
        QByteArray spoilt = replyFrame("V1.07");
        spoilt[spoilt.size() - 1] = char(0x00);
        reply(spoilt);
        screen->bReadPulseValueClick();
        // The explicit length of 8 keeps exactly the payload bytes, ending with the unprintable
        // 0x01.
        reply(replyFrame(QByteArray("5,10,25\x01", 8)));

        QTest::mouseClick(control<QPushButton>("TrafficButton"), Qt::LeftButton);
        // The window is found among the screen's children by its object name.
        window = screen->findChild<TrafficWindow*>("TrafficWindow");
        ASSERT_NE(window, nullptr);
        table = window->table();
        // Messages are collected instead of shown, so the tests can compare their text.
        window->setMessageReporter([this](const QString& m) { messages << m; });
    }

    QString cell(int row, int column) const
    {
        // This goes through the view's model, so row numbers are those of the filtered rows.
        return table->model()->index(row, column).data().toString();
    }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            cells << cell(row, c);
        return cells;
    }
    template <typename W> W* find(const char* name) const
    {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    QStringList readLines(const QString& path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The file's last newline leaves an empty last element; dropping it makes the list hold
        // one entry per line.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // Saves in the background, as a click does, and waits for the save to end.
    void saveTo(const QString& path)
    {
        window->setFileChooser([path] { return path; });
        auto* save = find<QPushButton>("SaveButton");
        QTest::mouseClick(save, Qt::LeftButton);
        // qWaitFor uses its default timeout here.
        EXPECT_TRUE(QTest::qWaitFor([save] { return save->isEnabled(); })) << "the save ended";
    }

    TrafficWindow* window = nullptr;
    QTableView* table = nullptr;
    QStringList messages;
    QTemporaryDir folder;
};

TEST_F(TrafficWindowTest, OpensModelessFromTheTopRowAndShowsEveryFrameInOrder)
{
    auto* button = control<QPushButton>("TrafficButton");
    // The button has a fixed place on the screen's top row.
    EXPECT_EQ(button->geometry(), QRect(454, 1, 97, 24));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Traffic");
    QTest::mouseClick(button, Qt::LeftButton);
    // A second press brings back the same window and does not make another.
    EXPECT_EQ(screen->findChildren<TrafficWindow*>().size(), 1);

    EXPECT_EQ(column(Direction), (QStringList{"Out", "In", "In", "Out", "In"}));
    EXPECT_EQ(column(Command),
              (QStringList{"A4h Read version", "A4h Read version", "A4h Read version",
                           "8Ah Read currency pulse values", "8Ah Read currency pulse values"}));
    EXPECT_EQ(column(Length), (QStringList{"6", "11", "11", "6", "14"}));
    EXPECT_EQ(cell(0, Bytes), "02 01 A4 00 03 A4");
    // The unprintable 0x01 is shown as a middle dot, U+00B7.
    EXPECT_EQ(column(Text), (QStringList{"", "V1.07", "V1.07", "", "5,10,25\u00B7"}));
    EXPECT_EQ(column(Verdict), (QStringList{"Sent", "Good", "BAD checksum", "Sent", "Good"}));
    EXPECT_TRUE(QTime::fromString(cell(0, Time), "hh:mm:ss.zzz").isValid())
        << cell(0, Time).toStdString();
}

TEST_F(TrafficWindowTest, BadFramesStandOutInThePalettesColours)
{
    const QModelIndex good = table->model()->index(1, Verdict);
    const QModelIndex bad = table->model()->index(2, Verdict);
    // Good frames have no background of their own. Bad frames take the palette's tooltip colours,
    // so they follow the current theme.
    EXPECT_FALSE(good.data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(bad.data(Qt::BackgroundRole).value<QBrush>(),
              window->palette().brush(QPalette::ToolTipBase));
    EXPECT_EQ(bad.data(Qt::ForegroundRole).value<QBrush>(),
              window->palette().brush(QPalette::ToolTipText));
}

TEST_F(TrafficWindowTest, FiltersByTextHexVerdictAndCommand)
{
    auto* text = find<QLineEdit>("TextFilter");
    const struct {
        const char* typed;
        int rows;
    } cases[] = {
        {"v1.07", 2},        // payload text, any case
        {"a4 00 03", 1},     // hex bytes of the request
        {"bad", 1},          // the verdict
        {"pulse values", 2}, // the command's name
        {"nothing such", 0},
    };
    for (const auto& c : cases) {
        text->clear();
        QTest::keyClicks(text, QString::fromLatin1(c.typed));
        // Each case starts from an empty filter, so the cases do not narrow each other.
        EXPECT_EQ(table->model()->rowCount(), c.rows) << c.typed;
    }
    text->clear();
    EXPECT_EQ(table->model()->rowCount(), 5);

    auto* command = find<QComboBox>("CommandFilter");
    command->setFocus();
    // Typing into the focused combo box picks the first item that starts with the typed text.
    QTest::keyClicks(command, "8Ah");
    EXPECT_EQ(command->currentText(), "8Ah Read currency pulse values");
    EXPECT_EQ(column(Command), (QStringList(2, "8Ah Read currency pulse values")));
    // The count shows the rows shown out of all the frames in the record.
    EXPECT_EQ(find<QLabel>("FrameCount")->text(), "2 of 5 frames");
}

TEST_F(TrafficWindowTest, FollowsNewFramesUnlessScrolledUp)
{
    // The window is kept small, so that 100 more escrow presses give the table rows to scroll
    // through.
    window->resize(800, 300);
    for (int i = 0; i < 100; ++i)
        screen->bEscrowClick();
    QScrollBar* bar = table->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Without any scrolling by hand, the table follows the newest row.
    EXPECT_EQ(bar->value(), bar->maximum());

    // Ctrl+Home scrolls to the top, and a new frame then leaves the view where it is.
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    screen->bEscrowClick();
    EXPECT_EQ(bar->value(), 0);

    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    screen->bEscrowClick();
    // Scrolling to the new row is done through the event loop, so events are processed before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    // A point 3 pixels above the bottom-left corner of the viewport lies in the last row, which
    // shows that the last row is fully in view.
    EXPECT_EQ(table->indexAt(table->viewport()->rect().bottomLeft() - QPoint(0, 3)).row(),
              table->model()->rowCount() - 1);
}

TEST_F(TrafficWindowTest, CtrlCCopiesTheSelectedRows)
{
    table->setFocus();
    table->selectRow(1);
    // Rows 1 and 2 are selected: the good reply and the bad-checksum reply.
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Copied rows are tab-separated cells, one row per line. The time cell comes first and changes
    // from run to run, so only the end of each line is checked.
    EXPECT_TRUE(lines[0].endsWith("\tIn\tA4h Read version\t11\t02 01 06 05 56 31 2E 30 37 03 4D"
                                  "\tV1.07\tGood"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\tBAD checksum"));
}

TEST_F(TrafficWindowTest, SavedFileReadsBackWithHeaderAndIsoTimes)
{
    const QString path = folder.filePath("traffic.tsv");
    saveTo(path);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    const QStringList lines = readLines(path);
    // One header line and one line for each of the five frames.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Time\tDirection\tCommand\tLength\tBytes\tText\tVerdict");
    const traffic::TrafficRecord& record = screen->trafficRecord();
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split('\t');
        ASSERT_EQ(fields.size(), 7) << lines[i].toStdString();
        const QDateTime time = QDateTime::fromString(fields[0], Qt::ISODateWithMs);
        ASSERT_TRUE(time.isValid()) << fields[0].toStdString();
        // The saved time parses as ISO with milliseconds back to the exact time recorded for that
        // frame.
        EXPECT_EQ(time.toMSecsSinceEpoch(), record.entry(i - 1).msecsSinceEpoch);
        for (int c = Direction; c <= Verdict; ++c)
            EXPECT_EQ(fields[c], cell(i - 1, c)) << "line " << i << " column " << c;
    }
    EXPECT_TRUE(lines[5].contains("\t5,10,25\u00B7\t"));
}

TEST_F(TrafficWindowTest, SavesOnlyTheShownRowsAsCsvWhenAsked)
{
    QTest::keyClicks(find<QLineEdit>("TextFilter"), "pulse");
    // The .csv name gives commas, and Save shown only limits the file to the two pulse rows the
    // filter left.
    QTest::mouseClick(find<QCheckBox>("SaveShownOnly"), Qt::LeftButton);
    const QString path = folder.filePath("pulses.csv");
    saveTo(path);

    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Time,Direction,Command,Length,Bytes,Text,Verdict");
    // A text field that holds commas is quoted, and the middle dot is written as UTF-8.
    EXPECT_TRUE(
        lines[2].endsWith(",In,8Ah Read currency pulse values,14,"
                          "02 01 06 08 35 2C 31 30 2C 32 35 01 03 3C,\"5,10,25\u00B7\",Good"))
        << lines[2].toStdString();
}

TEST_F(TrafficWindowTest, AFileThatCannotBeWrittenIsReportedAndLosesNothing)
{
    const QString places[] = {
        folder.filePath("no-such-folder/traffic.tsv"),
        folder.path(), // a folder, not a file
    };
    for (const QString& path : places) {
        messages.clear();
        saveTo(path);
        // Each failure gives exactly one message, which names the path.
        ASSERT_EQ(messages.size(), 1) << path.toStdString();
        EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].startsWith("The traffic could not be saved"));
        // A failed save leaves the record and the rows untouched.
        EXPECT_EQ(screen->trafficRecord().size(), 5u);
        EXPECT_EQ(table->model()->rowCount(), 5);
    }
    // The save does not create the missing folder.
    EXPECT_FALSE(QFile::exists(places[0]));
}

TEST_F(TrafficWindowTest, ASaveThatFailsSaysTheSystemsReasonAndKeepsTheOldFile)
{
    const QString path = folder.filePath("traffic.tsv");
    const QByteArray old = "an earlier record\n";
    writeBytes(path, old);
    {
        // The limit caps file size for this scope only, so the write fails with the system's "File
        // too large". Leaving the scope lifts the limit before the file is read back.
        FileSizeLimit limit(64); // the header line and a part of the first row
        saveTo(path);
    }
    EXPECT_EQ(messages, QStringList{"The traffic could not be saved to " + path +
                                    ": File too large\nNothing was removed from the record; "
                                    "choose another place."});
    // The old file keeps its bytes, and no temporary file is left beside it.
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"traffic.tsv"});
}

TEST_F(TrafficWindowTest, AFifoIsRefusedByNameAndStaysAFifo)
{
    const QString fifo = folder.filePath("traffic.tsv");
    // Makes a named pipe that only the owner can read and write, at the path a save would use.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    saveTo(fifo);
    ASSERT_EQ(messages.size(), 1);
    // The FIFO is refused by name before anything is written.
    EXPECT_TRUE(messages[0].contains(": " + fifo + " is a FIFO, not a file\n"))
        << messages[0].toStdString();
    struct stat st {};
    // lstat checks the path itself, which must still be a FIFO.
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"traffic.tsv"});
}

// A record small enough to sit in a write buffer and one that is written in many parts: either
// way a write that fails gives the system's reason, and the file before stays as it was.
TEST(TrafficFile, AFailedWriteOfAnySizeGivesTheSystemsReasonAndKeepsTheOldFile)
{
    // A reply with a 46-byte payload of '7' characters.
    const QByteArray reply = replyFrame(QByteArray(46, '7'));
    QTemporaryDir folder;
    const QString path = folder.filePath("traffic.tsv");
    for (const int frames : {3, 30'000}) {
        // A record with its default limit, large enough for 30'000 frames to go into one file.
        traffic::TrafficRecord record;
        for (int i = 0; i < frames; ++i)
            record.add(i * 10, traffic::Verdict::Good, 0x91,
                       reinterpret_cast<const std::uint8_t*>(reply.constData()), reply.size());
        const QByteArray old = "an earlier record\n";
        writeBytes(path, old);
        QString reason;
        auto saved = traffic::SaveOutcome::Saved;
        {
            // Even the small record's file is larger than 256 bytes, so both sizes fail part-way
            // through.
            FileSizeLimit limit(256); // the header line and a part of the first row
            saved = traffic::saveTraffic(path, traffic::FileFormat::TabSeparated,
                                         traffic::TrafficSnapshot(record), nullptr, &reason);
        }
        // saveTraffic returns Failed and writes the system's reason into reason.
        EXPECT_EQ(saved, traffic::SaveOutcome::Failed) << frames;
        EXPECT_EQ(reason, "File too large") << frames;
        EXPECT_EQ(readBytes(path), old) << frames;
        EXPECT_EQ(entriesOf(folder.path()), QStringList{"traffic.tsv"}) << frames;
    }
}

TEST_F(TrafficWindowTest, EscapeClosesTheWindowWhereverItsFocusIs)
{
    struct Case {
        const char* focused;
        // before defaults to doing nothing, for cases where focus alone is enough.
        std::function<void(QWidget*)> before = [](QWidget*) {};
    };
    const Case cases[] = {
        {"TextFilter", [](QWidget* find) { QTest::keyClicks(find, "v1"); }},
        {"TrafficTable", [this](QWidget*) { table->selectRow(1); }},
        {"CommandFilter"},
        {"SaveButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        // Each case opens the window again, since the previous Escape hid it.
        QTest::mouseClick(control<QPushButton>("TrafficButton"), Qt::LeftButton);
        // The window is made active so that key events reach the focused control.
        QApplication::setActiveWindow(window);
        auto* target = find<QWidget>(c.focused);
        target->setFocus();
        ASSERT_TRUE(target->hasFocus());
        // Typing in the filter or selecting a row gives the focused control some state when Escape
        // is pressed.
        c.before(target);
        QTest::keyClick(target, Qt::Key_Escape);
        // Escape hides the window.
        EXPECT_FALSE(window->isVisible());
    }
}
