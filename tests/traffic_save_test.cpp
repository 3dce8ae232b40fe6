#include "traffic/SnapshotCopy.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficSnapshot.h"
#include "traffic/TrafficWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Saving the traffic record in the background: progress, cancel, the window going on meanwhile,
// and a file that holds the record as it was at the press while the record grows and gives up
// its oldest frames. scripts/sanitize.sh also runs these under ThreadSanitizer.

namespace {

constexpr int TextColumn = 5;
constexpr std::size_t FrameLength = 53; // a price reply's
// Enough frames that a save takes a good part of a second, long enough to be watched.
constexpr int LongSave = 200'000;
constexpr int SaveTimeoutMs = 120'000; // a sanitizer slows the save tenfold

// "frame 17..." to a price reply's length: a rejected packet, so that all its bytes are its text.
QByteArray frameText(int n)
{
    QByteArray text = "frame " + QByteArray::number(n) + ' ';
    text.append(static_cast<qsizetype>(FrameLength) - text.size(), '.');
    return text;
}

void addFrame(traffic::TrafficRecord& record, int n)
{
    const QByteArray text = frameText(n);
    record.add(n, traffic::Verdict::BadPacket, 0x91,
               reinterpret_cast<const std::uint8_t*>(text.constData()), text.size());
}

} // namespace

// A copy taken a slice at a time holds the frames of its moment, whatever the record does between
// two slices: taking in frames, giving up its oldest quarter, or being emptied.
TEST(SnapshotCopy, HoldsTheFramesOfItsMomentWhateverTheRecordDoesBetweenSlices)
{
    constexpr int Frames = 60'000; // a few slices, and more than one of every third frame
    const struct {
        const char* name;
        void (*meanwhile)(traffic::TrafficRecord&);
    } changes[] = {
        {"frames added", [](traffic::TrafficRecord& r) { addFrame(r, -1); }},
        {"oldest quarter given up",
         [](traffic::TrafficRecord& r) {
             addFrame(r, -1);
             addFrame(r, -2);
         }},
        {"emptied", [](traffic::TrafficRecord& r) { r.clear(); }},
    };
    std::vector<std::uint32_t> everyThird;
    for (std::uint32_t i = 1; i < Frames; i += 3)
        everyThird.push_back(i);
    for (const auto& change : changes) {
        const std::vector<std::uint32_t>* lists[] = {nullptr, &everyThird};
        for (const std::vector<std::uint32_t>* listed : lists) {
            SCOPED_TRACE(std::string(change.name) + (listed ? ", listed frames" : ", every frame"));
            traffic::TrafficRecord record(Frames + 1);
            for (int i = 0; i < Frames; ++i)
                addFrame(record, i);
            traffic::SnapshotCopy copy(record, listed);
            ASSERT_FALSE(copy.copySlice()) << "the copy takes more than one slice";
            change.meanwhile(record);
            copy.copyRest();

            const traffic::TrafficSnapshot snapshot = copy.take();
            ASSERT_EQ(snapshot.size(), listed ? listed->size() : std::size_t(Frames));
            for (std::size_t i = 0; i < snapshot.size(); ++i) {
                const int n = listed ? int((*listed)[i]) : int(i);
                const traffic::FrameEntry& entry = snapshot.entry(i);
                ASSERT_EQ(entry.msecsSinceEpoch, n);
                ASSERT_EQ(
                    QByteArray(reinterpret_cast<const char*>(snapshot.bytes(i)), entry.length),
                    frameText(n));
            }
        }
    }
}

// A traffic window over a record of its own, saving into a fresh folder.
class TrafficSave : public ::testing::Test {
protected:
    // A record of that many frames at most, holding frames frames, and the window over it, shown
    // and active. The window is made after the frames are in: a shown window following each new
    // frame would make filling it slow.
    void open(std::size_t limit, int frames)
    {
        window.reset();
        record = std::make_unique<traffic::TrafficRecord>(limit);
        added = 0;
        addFrames(frames);
        window = std::make_unique<TrafficWindow>(*record);
        window->setFileChooser([this] {
            ++choices;
            if (whileChoosing) whileChoosing();
            return path;
        });
        window->setMessageReporter([this](const QString& m) { messages << m; });
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void addFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            addFrame(*record, added++);
    }
    template <typename W> W* find(const char* name) const
    {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no control named " << name;
        return w;
    }
    QPushButton* saveButton() const { return find<QPushButton>("SaveButton"); }
    // Presses "Save…" from the keyboard, as a technician tabbing to it does.
    void pressSave() const
    {
        saveButton()->setFocus();
        QTest::keyClick(saveButton(), Qt::Key_Space);
    }
    bool waitForSaveToEnd() const
    {
        QPushButton* save = saveButton();
        return QTest::qWaitFor([save] { return save->isEnabled(); }, SaveTimeoutMs);
    }
    // Until the frames are copied and the file is being written.
    bool waitForWriting() const
    {
        auto* progress = find<QProgressBar>("SaveProgress");
        return QTest::qWaitFor([progress] { return progress->value() > 0; }, SaveTimeoutMs);
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        const QAbstractItemModel* model = window->table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, TextColumn).data().toString();
        return texts;
    }
    QStringList recordTexts() const
    {
        QStringList texts;
        for (std::size_t i = 0; i < record->size(); ++i) {
            const auto n = static_cast<int>(record->entry(i).msecsSinceEpoch);
            texts << QString::fromLatin1(frameText(n));
        }
        return texts;
    }
    QStringList savedTexts() const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QStringList texts;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) { // after the header
            if (!lines[i].isEmpty()) texts << QString::fromUtf8(lines[i].split('\t')[TextColumn]);
        }
        return texts;
    }
    qsizetype savedLines() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
    }
    // Everything in the folder: the saved file, and any temporary file a save left behind.
    QStringList folderEntries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void writeOldFile() const
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(OldContents);
    }
    // The file's first kilobyte: enough to tell the old file, and short to print.
    QByteArray fileContents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(1024) : QByteArray();
    }

    static constexpr char OldContents[] = "an earlier day's traffic\n";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traffic.tsv"));
    std::unique_ptr<traffic::TrafficRecord> record;
    std::unique_ptr<TrafficWindow> window;
    std::function<void()> whileChoosing;
    int choices = 0;
    int added = 0;
    QStringList messages;
};

TEST_F(TrafficSave, ShowsItsProgressWhileTheWindowGoesOnRecording)
{
    open(LongSave, LongSave - 1);
    auto* progress = find<QProgressBar>("SaveProgress");
    auto* cancel = find<QPushButton>("CancelSaveButton");
    ASSERT_TRUE(progress && cancel);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(cancel->isVisible());

    pressSave();
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->accessibleName(), "Save progress");
    EXPECT_EQ(cancel->accessibleName(), "Cancel save");
    EXPECT_TRUE(cancel->hasFocus()) << "the keyboard stays within reach of the save";

    // The console goes on taking in replies, each one a frame, while the file is written.
    QTimer replies;
    QObject::connect(&replies, &QTimer::timeout, window.get(), [this] { addFrames(1); });
    replies.start(std::chrono::milliseconds(5));
    auto* count = find<QLabel>("FrameCount");
    int partway = -1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (progress->value() > 0 && progress->value() < progress->maximum())
                partway = progress->value();
            return partway > 0 && added >= LongSave + 5;
        },
        SaveTimeoutMs));
    replies.stop();
    EXPECT_EQ(count->text(), QStringLiteral("%1 frames").arg(record->size()));
    EXPECT_FALSE(QFile::exists(path)) << "the save ended before the window was seen going on";

    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    window->saveClick();
    EXPECT_EQ(choices, 1) << "a second save started while one runs";

    ASSERT_TRUE(waitForSaveToEnd());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(savedLines(), 1 + LongSave - 1) << "the header and the frames of the press";
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(saveButton()->hasFocus());
    EXPECT_EQ(folderEntries(), QStringList{"traffic.tsv"});
}

// The file dialog takes the activation with it; when the traffic window is active again, the
// keyboard is on "Cancel save", not on the next button, "Clear".
TEST_F(TrafficSave, AfterTheFileDialogTheKeyboardIsOnCancel)
{
    open(LongSave, LongSave);
    QWidget dialog;
    whileChoosing = [&dialog] {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    };
    pressSave();
    dialog.hide();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("CancelSaveButton"))
        << qPrintable(QApplication::focusWidget()->objectName());
    ASSERT_TRUE(waitForSaveToEnd());
}

TEST_F(TrafficSave, CancelLeavesNoFileAndAnOldFileAsItWas)
{
    open(LongSave, LongSave);
    for (const bool writing : {false, true}) {
        for (const bool oldFile : {false, true}) {
            SCOPED_TRACE(std::string(writing ? "while writing" : "while copying") +
                         (oldFile ? ", over an old file" : ", a new file"));
            if (oldFile) writeOldFile();
            pressSave();
            if (writing) ASSERT_TRUE(waitForWriting());
            auto* cancel = find<QPushButton>("CancelSaveButton");
            ASSERT_TRUE(cancel && cancel->hasFocus());
            QTest::keyClick(cancel, Qt::Key_Space);
            ASSERT_TRUE(waitForSaveToEnd());
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(folderEntries(), oldFile ? QStringList{"traffic.tsv"} : QStringList{});
            if (oldFile) EXPECT_EQ(fileContents(), QByteArray(OldContents));
            EXPECT_FALSE(find<QProgressBar>("SaveProgress")->isVisible());
            QFile::remove(path);
        }
    }
}

// The record is full, so that the first frame added after the press gives up its oldest quarter:
// while the file is chosen (the record is full again after it, and the next frame added, while
// the file is written, gives up another quarter), or while the frames are being copied.
TEST_F(TrafficSave, HoldsTheFramesOfThePressWhileTheRecordGrowsAndGivesUpItsOldest)
{
    constexpr int Limit = 40'000; // a few slices to copy
    const struct {
        const char* name;
        const char* filter;
        bool shownOnly;
        bool addWhileChoosing;
    } cases[] = {
        {"every frame", "", false, true},
        {"the shown rows", "frame 1", true, true},
        {"every frame, though filtered", "frame 1", false, true},
        {"every frame, given up while copying", "", false, false},
        {"the shown rows, given up while copying", "frame 1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(Limit, Limit);
        QTest::keyClicks(find<QLineEdit>("TextFilter"), QString::fromLatin1(c.filter));
        if (c.shownOnly) QTest::mouseClick(find<QCheckBox>("SaveShownOnly"), Qt::LeftButton);
        const QStringList expected = c.shownOnly ? shownTexts() : recordTexts();
        const std::int64_t firstAtPress = record->entry(0).msecsSinceEpoch;

        whileChoosing = nullptr;
        if (c.addWhileChoosing) whileChoosing = [this] { addFrames(Limit / 4); };
        pressSave();
        const std::int64_t firstAfterChoosing = record->entry(0).msecsSinceEpoch;
        EXPECT_EQ(firstAfterChoosing != firstAtPress, c.addWhileChoosing);
        addFrames(1);
        const bool whileSaving = !QFile::exists(path);
        ASSERT_NE(record->entry(0).msecsSinceEpoch, firstAfterChoosing);
        addFrames(1000);
        EXPECT_TRUE(whileSaving) << "the oldest quarter went before the save ended";

        ASSERT_TRUE(waitForSaveToEnd());
        const QStringList saved = savedTexts();
        EXPECT_EQ(saved.size(), expected.size());
        EXPECT_TRUE(saved == expected) << "first saved: " << saved.value(0).toStdString();
        QFile::remove(path);
    }
}

TEST_F(TrafficSave, ClosingTheWindowLetsTheSaveFinish)
{
    open(LongSave, LongSave);
    pressSave();
    window->close();
    ASSERT_TRUE(waitForSaveToEnd());
    EXPECT_EQ(savedLines(), 1 + LongSave);
    EXPECT_EQ(folderEntries(), QStringList{"traffic.tsv"});
}

// The main window takes the traffic window with it when the program quits.
TEST_F(TrafficSave, QuittingDuringASaveLeavesTheOldFileAndNoTemporaryFile)
{
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "while writing" : "while copying");
        open(LongSave, LongSave);
        writeOldFile();
        pressSave();
        if (writing) ASSERT_TRUE(waitForWriting());
        window.reset();
        EXPECT_EQ(folderEntries(), QStringList{"traffic.tsv"});
        EXPECT_EQ(fileContents(), QByteArray(OldContents));
    }
}
