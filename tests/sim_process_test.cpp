#include "sim_line.h"

#include "sim/Frame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using CorvanSim::Bytes;

namespace {

constexpr int HangGuardMs = SimLine::HangGuardMs;

const Bytes VersionRequest{0x02, 0x01, 0xA4, 0x00, 0x03, 0xA4};
const Bytes VersionReply = CorvanSim::buildFrame(0x01, CorvanSim::Ack, "V1.07");
const Bytes StatusRequest{0x02, 0x01, 0xA8, 0x00, 0x03, 0xA8};
const Bytes StatusReply = CorvanSim::buildFrame(0x01, CorvanSim::Ack, "Ready");

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every signal that ends a process by default and can be caught, bar SIGPIPE, which the
// simulator ignores so that a reader of its output that has gone does not stop it.
const int EndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT,  SIGTERM,  SIGUSR1, SIGUSR2,
                             SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,  SIGXFSZ, SIGIO,
                             SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX, SIGABRT, SIGSEGV,
                             SIGBUS,  SIGFPE,    SIGILL,   SIGTRAP,  SIGSYS};

// The real corvan-sim, started with a link in a temporary folder and stopped with SIGTERM.
class SimProcess : public ::testing::Test {
protected:
    SimProcess()
    {
        // The child starts with every ending signal at its default, whatever this process
        // inherited, and writes no core file when one of them ends it.
        process.setChildProcessModifier([this] {
            for (const int signal : EndingSignals)
                std::signal(signal, signal == ignoredAtStart ? SIG_IGN : SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
        });
    }

    void start(QStringList arguments)
    {
        ASSERT_TRUE(folder.isValid());
        linkPath = folder.filePath("corvan");
        process.start(CORVAN_SIM_PATH, QStringList{"--link", linkPath} + arguments);
        ASSERT_TRUE(process.waitForStarted(HangGuardMs));
        while (!process.canReadLine() && process.waitForReadyRead(HangGuardMs)) {
        }
        const QString first = QString::fromLocal8Bit(process.readLine()).trimmed();
        ASSERT_TRUE(first.startsWith("Simulated controller on /dev/pts/")) << first.toStdString();
        slavePath = first.section(' ', -1);
    }

    // Sends the signal and tells whether the simulator ended by it: Qt gives the signal's
    // number as the exit code of a process a signal ended.
    bool endsBy(int signal)
    {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        return process.waitForFinished(HangGuardMs) &&
               process.exitStatus() == QProcess::CrashExit && process.exitCode() == signal;
    }

    // Ends the simulator as a user would, and tells whether it left as SIGTERM ends a process.
    bool stop() { return endsBy(SIGTERM); }

    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(HangGuardMs);
        }
    }

    QString nextLine()
    {
        while (!process.canReadLine() && process.waitForReadyRead(HangGuardMs)) {
        }
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    // The log lines so far, once count lines carry a reply or tell of a request left unanswered.
    QStringList logOfAnswers(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < HangGuardMs) {
            log += QString::fromLocal8Bit(process.readAllStandardError());
            if (log.count(" <- ") + log.count(": not answered") >= count) break;
            process.waitForReadyRead(100);
        }
        return log.split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    QProcess process;
    int ignoredAtStart = 0; // a signal the child starts with ignored, as under nohup
    QString log;
    QString linkPath;
    QString slavePath;
};

} // namespace

TEST_F(SimProcess, AnswersOnItsLinkSurvivesAReopenAndRemovesTheLinkOnSigterm)
{
    start({"--log"});
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), slavePath);
    {
        SimLine line(linkPath);
        ASSERT_TRUE(line.isOpen());
        line.send(VersionRequest);
        EXPECT_EQ(line.receive(VersionReply.size()), VersionReply);
    }
    // The console closes the port and opens it again later: the simulator is still there.
    {
        SimLine line(slavePath);
        ASSERT_TRUE(line.isOpen());
        line.send(Bytes{0xAA, 0x02, 0x01} + StatusRequest);
        EXPECT_EQ(line.receive(StatusReply.size()), StatusReply);
    }
    EXPECT_TRUE(stop());
    EXPECT_FALSE(QFileInfo::exists(linkPath) || QFileInfo(linkPath).isSymLink());
    const QString log = QString::fromLocal8Bit(process.readAllStandardError());
    // Each line: the time to the millisecond, the direction, the command's name, the bytes.
    const QString time = R"(^\d\d:\d\d:\d\d\.\d\d\d )";
    for (const QString& line : {time + "-> A4h Read version: 02 01 A4 00 03 A4$",
                                time + "<- A8h Read system status: " +
                                    QString::fromStdString(CorvanSim::toHex(StatusReply)) + "$"})
        EXPECT_TRUE(log.contains(QRegularExpression(line, QRegularExpression::MultilineOption)))
            << line.toStdString() << "\n"
            << log.toStdString();
}

// Whichever signal ends it, the simulator first removes its link, then ends as that signal
// would have ended it, so that its parent sees which one (a shell: 128 and the number).
TEST_F(SimProcess, RemovesItsLinkOnEverySignalThatEndsItAndEndsByThatSignal)
{
    for (const int signal : EndingSignals) {
        SCOPED_TRACE(strsignal(signal));
        start({});
        ASSERT_TRUE(QFileInfo(linkPath).isSymLink());
        EXPECT_TRUE(endsBy(signal)) << process.exitCode();
        EXPECT_FALSE(QFileInfo(linkPath).isSymLink());
    }
}

// Started with a signal ignored (under nohup, or as a script's background job, which a shell
// starts with SIGINT ignored), the simulator leaves it ignored and goes on answering.
TEST_F(SimProcess, LeavesASignalItWasStartedWithIgnored)
{
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ignoredAtStart = signal;
        start({});
        ::kill(static_cast<pid_t>(process.processId()), signal);
        SimLine line(linkPath);
        ASSERT_TRUE(line.isOpen());
        line.send(VersionRequest);
        EXPECT_EQ(line.receive(VersionReply.size()), VersionReply);
        EXPECT_TRUE(stop());
    }
}

TEST_F(SimProcess, StartsWithTheValuesSetAndAimsFaultsAtSingleCommands)
{
    start({"--set", "version=V2.00", "--set=status=Door open", "--refuse", "A7", "--bad-checksum",
           "a8h", "--split", "0xA4", "--split-gap", "400"});
    SimLine line(linkPath);
    ASSERT_TRUE(line.isOpen());

    const Bytes version = CorvanSim::buildFrame(0x01, CorvanSim::Ack, "V2.00");
    const auto half = static_cast<std::ptrdiff_t>(version.size() / 2);
    line.send(VersionRequest);
    EXPECT_EQ(line.receive(half), Bytes(version.begin(), version.begin() + half));
    EXPECT_EQ(line.receive(1, 100), Bytes{}) << "the second part waits for the gap";
    EXPECT_EQ(line.receive(version.size() - half), Bytes(version.begin() + half, version.end()));

    line.send(Bytes{0x02, 0x01, 0xA7, 0x00, 0x03, 0xA7});
    EXPECT_EQ(line.receive(6), CorvanSim::buildFrame(0x01, CorvanSim::Nak, ""));

    Bytes status = CorvanSim::buildFrame(0x01, CorvanSim::Ack, "Door open");
    status.back() ^= 0xFF;
    line.send(StatusRequest);
    EXPECT_EQ(line.receive(status.size()), status);
    EXPECT_TRUE(stop());
}

// The same seed on the same requests gives the same faults, run after run.
TEST_F(SimProcess, RandomFaultsRepeatWithTheirSeed)
{
    constexpr int Requests = 12;
    const auto chaosOf = [this] {
        QStringList chaos;
        for (const QString& line : logOfAnswers(Requests))
            if (line.contains(" -- ")) chaos << line.section(' ', 1);
        return chaos;
    };
    Bytes requests;
    for (int i = 0; i < Requests; ++i)
        requests = requests + VersionRequest;

    QStringList runs[2];
    for (QStringList& run : runs) {
        start({"--chaos", "0.5", "--seed", "9", "--split-gap", "0", "--log"});
        EXPECT_EQ(nextLine(), "Link " + linkPath + " -> " + slavePath);
        EXPECT_EQ(nextLine(), "Random faults at 0.5, seed 9");
        {
            SimLine line(linkPath);
            ASSERT_TRUE(line.isOpen());
            line.send(requests);
            run = chaosOf();
        }
        EXPECT_TRUE(stop());
        log.clear();
    }
    EXPECT_GE(runs[0].size(), 2) << runs[0].join('\n').toStdString();
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(SimProcess, ShowsTheFaultsItIsAskedFor)
{
    start({"--garbage", "3", "--bad-checksum-every", "2", "--split-gap", "20", "--delay", "5",
           "--silent", "a4"});
    SimLine line(linkPath);
    ASSERT_TRUE(line.isOpen());
    // A4h goes unanswered, so the first bytes back belong to the first A8h.
    line.send(VersionRequest);
    line.send(StatusRequest);
    line.send(StatusRequest);
    const Bytes noise{0xAA, 0x55, 0x00};
    Bytes spoilt = StatusReply;
    spoilt.back() ^= 0xFF;
    EXPECT_EQ(line.receive(2 * (noise.size() + StatusReply.size())),
              noise + StatusReply + noise + spoilt);
    EXPECT_TRUE(stop());
}

constexpr auto LongReply = std::chrono::milliseconds(500);

// How long bytes take on a line at baud, ten bits a byte.
std::chrono::nanoseconds lineTime(std::size_t bytes, unsigned baud)
{
    return std::chrono::nanoseconds(bytes * 10'000'000'000ull / baud);
}

// On a paced line no byte of a reply comes before its time: the request all in, the turnaround,
// and the reply's bytes before it and its own ten bits at the line's rate, whatever fault
// shapes the reply. Only lower bounds: the test's clock starts before the request goes out and
// reads after each byte is seen, so a simulator that is late passes and one that is early fails.
TEST_F(SimProcess, PacesEachByteOfItsRepliesAsALineAtItsBaudRate)
{
    using std::chrono::milliseconds;
    const QString longStatus = "status=" + QString(int(CorvanSim::MaxPayloadLength), 'S');
    const Bytes longReply =
        CorvanSim::buildFrame(0x01, CorvanSim::Ack, std::string(CorvanSim::MaxPayloadLength, 'S'));
    const Bytes noise{0xAA, 0x55, 0x00, 0xFF, 0x03, 0x06, 0x15, 0x80};
    const struct {
        const char* what;
        unsigned baud;
        QStringList options; // besides --line-rate
        Bytes requests;      // sent in one write
        int answers;         // requests among them
        Bytes replies;       // all that comes back
        double turnaroundMs;
        milliseconds before;   // waited before the first reply byte besides the turnaround
        std::size_t laterFrom; // the first byte that waits later too
        milliseconds later;    // the split's gap
    } cases[] = {
        // clang-format off
        {"a version read", 9600, {}, VersionRequest, 1, VersionReply, 0, {}, 0, {}},
        {"a longest reply after 2.5 ms", 4800, {"--turnaround", "2.5", "--set", longStatus},
         StatusRequest, 1, longReply, 2.5, {}, 0, {}},
        {"noise, then the reply, after a delay", 115200, {"--garbage", "8", "--delay", "3"},
         VersionRequest, 1, noise + VersionReply, 0, milliseconds(3), 0, {}},
        {"a reply in two parts 10 ms apart", 9600, {"--split", "A4", "--split-gap", "10"},
         VersionRequest, 1, VersionReply, 0, {}, VersionReply.size() / 2, milliseconds(10)},
        {"two requests in one write, answered in turn", 19200, {"--turnaround", "1"},
         VersionRequest + StatusRequest, 2, VersionReply + StatusReply, 1, {}, 0, {}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.baud));
        start(QStringList{"--line-rate", QString::number(c.baud)} + c.options);
        SimLine line(linkPath);
        ASSERT_TRUE(line.isOpen());
        const auto turnaround = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double, std::milli>(c.turnaroundMs));
        const std::size_t request = c.requests.size() / c.answers;
        const std::size_t firstReply = c.replies.size() / c.answers;
        // A later reply waits for the one before it and then for its own turnaround.
        const auto earliest = [&](std::size_t byte) {
            return lineTime(request + byte + 1, c.baud) + c.before +
                   turnaround * int(1 + byte / firstReply) +
                   (byte >= c.laterFrom ? c.later : milliseconds(0));
        };

        const auto sent = SimLine::Clock::now();
        line.send(c.requests);
        const SimLine::Arrival reply = line.receiveTimed(c.replies.size());
        EXPECT_EQ(reply.bytes, c.replies);
        for (std::size_t byte = 0; byte < reply.seen.size(); ++byte)
            ASSERT_GE(reply.seen[byte] - sent, earliest(byte)) << "byte " << byte;
        // A reply written at once comes all together, a paced one over its line time: only a
        // test kept off the processor for half of a long reply's line time could see less.
        const auto replyTime = lineTime(c.replies.size(), c.baud);
        if (replyTime >= LongReply && !reply.seen.empty())
            EXPECT_GE(reply.seen.back() - reply.seen.front(), replyTime / 2);
        EXPECT_TRUE(stop());
    }
}

TEST(SimProcessOptions, RefusesAnUnknownOptionAndPrintsHelp)
{
    QProcess process;
    const struct {
        QStringList arguments;
        QByteArray message;
    } refused[] = {
        {{"--no-such-option"}, "unknown option --no-such-option"},
        {{"--set", "ports=1,2"}, "bad value for --set: ports=1,2 (ports takes API,WEB)"},
        // An empty argument (an unset variable in quotes) is no device path.
        {{""}, "unknown option \"\""},
        {{"", "/dev/null"}, "unknown option \"\""},
        {{"=/dev/null"}, "unknown option \"=/dev/null\""},
        {{"--device", ""}, "bad value for --device: "},
        {{"--link", ""}, "bad value for --link: "},
    };
    for (const auto& r : refused) {
        process.start(CORVAN_SIM_PATH, r.arguments);
        ASSERT_TRUE(process.waitForFinished(HangGuardMs));
        EXPECT_EQ(process.exitCode(), 2) << r.message.toStdString();
        EXPECT_EQ(process.readAllStandardError(),
                  "corvan-sim: " + r.message + "\nTry corvan-sim --help.\n");
    }

    for (const char* help : {"--help", "-h"}) {
        process.start(CORVAN_SIM_PATH, {help});
        ASSERT_TRUE(process.waitForFinished(HangGuardMs));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardOutput().contains("--bad-checksum-every N")) << help;
    }

    process.start(CORVAN_SIM_PATH, {"--version"});
    ASSERT_TRUE(process.waitForFinished(HangGuardMs));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput())
                    .contains(QRegularExpression(R"(^corvan-sim \d+\.\d+\.\d+\n$)")));
}

// An existing file at the link path is not replaced: the simulator says why and stops.
TEST(SimProcessOptions, RefusesALinkPathThatHoldsAFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("corvan");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcess process;
    process.start(CORVAN_SIM_PATH, {"--link", path});
    ASSERT_TRUE(process.waitForFinished(HangGuardMs));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError(),
              "corvan-sim: " + path.toLocal8Bit() +
                  " exists and is not a symbolic link: " + "File exists\n");
    EXPECT_TRUE(QFileInfo(path).isFile());
}
