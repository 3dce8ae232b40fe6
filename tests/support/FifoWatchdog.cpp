/*
 * A background thread waits on the condition variable for the patience. If the destructor sets
 * done_ first, the thread leaves quietly; otherwise it marks fired_ and opens the FIFO for
 * writing, then closes it.
 */
#include "support/FifoWatchdog.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

FifoWatchdog::FifoWatchdog(const QString& fifo, std::chrono::seconds patience)
    : thread_([this, name = QFile::encodeName(fifo), patience] {
          std::unique_lock lock(mutex_);
          // The predicate covers spurious wakes, and also a notify that came before the wait
          // began.
          if (wake_.wait_for(lock, patience, [this] { return done_; })) return;
          fired_ = true;
          // Without a reader waiting this fails at once (ENXIO) rather than waiting in turn.
          const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
      })
{
}

FifoWatchdog::~FifoWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        // done_ is set under the lock, so the thread cannot miss it between its check and its
        // wait.
        done_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool FifoWatchdog::fired()
{
    std::lock_guard lock(mutex_);
    return fired_;
}
