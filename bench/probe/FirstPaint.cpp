// Linked into each start probe: when the first window has been painted, prints the monotonic
// clock and the process's CPU time, both in nanoseconds, and its peak memory in KiB, and ends the
// process at once.
#include "HighWater.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

long long nanoseconds(const timespec& t)
{
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->isVisible()) {
            qApp->removeEventFilter(this);
            // Queued: runs once this paint has been flushed to the screen.
            QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000'000LL +
                              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
        std::printf("%lld %lld %ld\n", nanoseconds(now), cpu, highWaterKib("self"));
        std::fflush(stdout);
        std::_Exit(0);
    }
};

void watchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
