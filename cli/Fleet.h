#pragma once

#include "cli/ControllerJob.h"
#include "cli/ProgressLines.h"

#include <QObject>
#include <QThreadPool>
#include <memory>
#include <vector>

namespace cli {

// Every controller of a run at once, each on its own port and session, all on this thread; done
// when the last one has ended. A failure on one port never stops the others.
class Fleet : public QObject {
    Q_OBJECT
public:
    Fleet(const Invocation& run, const session::Profile* profile, QObject* parent = nullptr);
    void start();
    std::vector<JobResult> results() const;

signals:
    void finished();

private:
    QThreadPool savers_; // before the jobs, which use it to the end
    std::vector<std::unique_ptr<ControllerJob>> jobs_;
    ProgressLines progress_;
    std::size_t running_ = 0;
};

} // namespace cli
