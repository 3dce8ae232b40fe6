// The traffic record and its window, each against a baseline from the same run: adding a frame
// against appending a log line (TickBench's AppendOneLine); a million-row window scrolled to its
// end and filtered against a plain table of as many rows; saving 100,000 frames against writing
// the same number of bytes; the window thread's longest stall while the window saves a million
// frames against its longest while it idles; the memory of a million frames against an empty
// record.
#include "BenchConsole.h"
#include "Commands.h"
#include "Probe.h"
#include "traffic/TrafficFile.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficSnapshot.h"
#include "traffic/TrafficWindow.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFileInfo>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using traffic::TrafficRecord;
using traffic::Verdict;

constexpr int WindowRows = 1'000'000;
constexpr int SavedFrames = 100'000;
constexpr int AddsPerSample = 1000;
constexpr std::int64_t FirstFrameTime = 1'796'000'000'000; // a December 2026 morning
constexpr double BytesPerKib = 1024;
// What the window thread is asked to do while a save runs: answer a timer this often.
constexpr auto WatchInterval = std::chrono::milliseconds(2);

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// frames price replies of 53 bytes, 10 ms apart; every 100th reads 31999 where the others read
// 32000, for the filter to find.
void fill(TrafficRecord& record, int frames)
{
    const QByteArray usual = priceReply();
    QByteArray rare = usual;
    rare.replace("32000", "31999"); // all eight: the checksum stays as it was
    for (int i = 0; i < frames; ++i) {
        const QByteArray& frame = i % 100 == 99 ? rare : usual;
        record.add(FirstFrameTime + i * 10, Verdict::Good, 0x91,
                   reinterpret_cast<const std::uint8_t*>(frame.constData()), frame.size());
    }
}

void TrafficAdd(benchmark::State& state)
{
    const QByteArray frame = priceReply();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.constData());
    TrafficRecord record;
    for (auto _ : state) {
        if (record.size() > 100 * AddsPerSample) record.clear(); // as a day's record, not more
        const auto start = Clock::now();
        for (int i = 0; i < AddsPerSample; ++i)
            record.add(Verdict::Good, 0x91, bytes, frame.size());
        state.SetIterationTime(secondsSince(start) / AddsPerSample);
    }
}

// The window over a million frames, shown, as a technician would have it after a long day.
struct MillionRowWindow {
    MillionRowWindow()
    {
        fill(record, WindowRows);
        window = std::make_unique<TrafficWindow>(record);
        window->resize(960, 480);
        window->show();
        settle();
    }
    TrafficRecord record;
    std::unique_ptr<TrafficWindow> window;
};

// A table model with nothing behind it: what Qt's own view costs for as many rows.
class PlainModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override { return 7; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    void reset(int count)
    {
        beginResetModel();
        rows_ = count;
        endResetModel();
    }

private:
    int rows_ = WindowRows;
};

struct PlainTable {
    PlainTable()
    {
        view.setModel(&model);
        view.resize(960, 480);
        view.show();
        settle();
    }
    PlainModel model;
    QTableView view;
};

// As timeSteps, with the repaint that follows the step counted as part of it.
template <typename Prepare, typename Step>
void timeStepsAndRepaint(benchmark::State& state, Prepare prepare, Step step)
{
    timeSteps(state, prepare, [&] {
        step();
        settle();
    });
}

void TrafficScrollToEnd(benchmark::State& state)
{
    MillionRowWindow w;
    QTableView* table = w.window->table();
    timeStepsAndRepaint(
        state, [&] { table->scrollToTop(); }, [&] { table->scrollToBottom(); });
}

void PlainTableScrollToEnd(benchmark::State& state)
{
    PlainTable t;
    timeStepsAndRepaint(
        state, [&] { t.view.scrollToTop(); }, [&] { t.view.scrollToBottom(); });
}

void TrafficFilter(benchmark::State& state)
{
    MillionRowWindow w;
    auto* text = w.window->findChild<QLineEdit*>(QStringLiteral("TextFilter"));
    timeStepsAndRepaint(
        state, [&] { text->clear(); }, [&] { text->setText(QStringLiteral("31999")); });
    if (w.window->table()->model()->rowCount() != WindowRows / 100)
        state.SkipWithError("the filter did not find every 100th frame");
}

void PlainTableReset(benchmark::State& state)
{
    PlainTable t;
    timeStepsAndRepaint(
        state, [&] { t.model.reset(WindowRows); }, [&] { t.model.reset(WindowRows / 100); });
}

void TrafficSave(benchmark::State& state)
{
    TrafficRecord record;
    fill(record, SavedFrames);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traffic.tsv"));
    for (auto _ : state) {
        // As the window saves: the record as a value, then the file from it.
        const traffic::TrafficSnapshot frames(record);
        if (traffic::saveTraffic(path, traffic::FileFormat::TabSeparated, frames, nullptr,
                                 nullptr) != traffic::SaveOutcome::Saved)
            state.SkipWithError("saving failed");
    }
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / BytesPerKib / BytesPerKib;
}

void WriteSameBytes(benchmark::State& state)
{
    // As many bytes as the saved file holds, written the same way in the same chunks.
    TrafficRecord record;
    fill(record, SavedFrames);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traffic.tsv"));
    traffic::saveTraffic(path, traffic::FileFormat::TabSeparated, traffic::TrafficSnapshot(record),
                         nullptr, nullptr);
    const QByteArray chunk(1 << 20, 'x');
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        for (qint64 written = 0; written < size; written += chunk.size())
            file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - written));
        file.commit();
    }
}

// The largest gap between two firings of a timer that should fire every WatchInterval on this
// thread: how long the thread was kept from answering at worst.
class StallWatch {
public:
    StallWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            const auto now = Clock::now();
            longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
            last_ = now;
        });
        last_ = Clock::now();
        timer_.start(WatchInterval);
    }
    double longestSeconds() const { return longest_; }

private:
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

// Pressing "Save…" in the million-row window to the save's end; the baseline is the same watch
// over the same thread idling for as long. The copy of the record that the press takes is
// timed on its own as well.
void TrafficSaveStall(benchmark::State& state)
{
    MillionRowWindow w;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traffic.tsv"));
    w.window->setFileChooser([&path] { return path; });
    auto* save = w.window->findChild<QPushButton*>(QStringLiteral("SaveButton"));
    for (auto _ : state) {
        const auto copyStart = Clock::now();
        {
            const traffic::TrafficSnapshot copy(w.record);
        }
        state.counters["copy_s"] = secondsSince(copyStart);
        settle();

        const auto start = Clock::now();
        double saving = 0;
        {
            StallWatch watch;
            save->click();
            while (!save->isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            saving = secondsSince(start);
            state.counters["stall_s"] = watch.longestSeconds();
        }
        {
            StallWatch watch;
            QEventLoop idle;
            QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::duration<double>(saving)),
                               &idle, &QEventLoop::quit);
            idle.exec();
            state.counters["idle_s"] = watch.longestSeconds();
        }
        state.SetIterationTime(saving);
        if (QFileInfo(path).size() == 0) state.SkipWithError("the save wrote nothing");
    }
}

void TrafficMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const long empty = probePeakKib("--traffic-memory-probe", 0);
        const long full = probePeakKib("--traffic-memory-probe", WindowRows);
        if (empty < 0 || full < 0) {
            state.SkipWithError("a memory probe failed");
            return;
        }
        state.counters["empty_peak_KiB"] = double(empty);
        state.counters["full_peak_KiB"] = double(full);
        state.counters["bytes_per_frame"] = double(full - empty) * BytesPerKib / WindowRows;
    }
}

constexpr int Repetitions = 5;

} // namespace

BENCHMARK(TrafficAdd)->Apply(fastestOfRepeats<2000, Repetitions, benchmark::kMicrosecond>);
BENCHMARK(TrafficScrollToEnd)->Apply(fastestOfRepeats<10, 3, benchmark::kMillisecond>);
BENCHMARK(PlainTableScrollToEnd)->Apply(fastestOfRepeats<10, 3, benchmark::kMillisecond>);
BENCHMARK(TrafficFilter)->Apply(fastestOfRepeats<10, 3, benchmark::kMillisecond>);
BENCHMARK(PlainTableReset)->Apply(fastestOfRepeats<10, 3, benchmark::kMillisecond>);
BENCHMARK(TrafficSave)
    ->Iterations(3)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSameBytes)
    ->Iterations(3)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TrafficSaveStall)->Apply(fastestOfRepeats<1, 3, benchmark::kMillisecond>);
BENCHMARK(TrafficMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int runTrafficMemoryProbe(int frames)
{
    TrafficRecord record;
    fill(record, frames);
    std::printf("%ld\n", peakResidentKib());
    return 0;
}
