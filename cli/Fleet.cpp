#include "cli/Fleet.h"

#include <algorithm>

namespace cli {

Fleet::Fleet(const Invocation& run, const session::Profile* profile, QObject* parent)
    : QObject(parent), progress_(run.ports)
{
    // Saving is waiting on the disk: each controller's files at the same time.
    savers_.setMaxThreadCount(std::max<int>(1, std::min<int>(16, int(run.ports.size()))));
    for (int i = 0; i < run.ports.size(); ++i) {
        auto job = std::make_unique<ControllerJob>(run, run.ports[i], profile, savers_);
        connect(job.get(), &ControllerJob::progress, this,
                [this, i](const QString& text) { progress_.show(i, text); });
        connect(job.get(), &ControllerJob::finished, this, [this, i] {
            const JobResult& result = jobs_[static_cast<std::size_t>(i)]->result();
            progress_.show(i, u'\n' + resultWord(result.code));
            if (--running_ == 0) {
                progress_.clear();
                emit finished();
            }
        });
        jobs_.push_back(std::move(job));
    }
}

void Fleet::start()
{
    running_ = jobs_.size();
    // Every port is opened before the first request goes out, so that no reply waits for the
    // opening of another port.
    std::vector<ControllerJob*> opened;
    for (const auto& job : jobs_)
        if (job->open()) opened.push_back(job.get());
    for (ControllerJob* job : opened)
        job->start();
}

std::vector<JobResult> Fleet::results() const
{
    std::vector<JobResult> results;
    for (const auto& job : jobs_)
        results.push_back(job->result());
    return results;
}

} // namespace cli
