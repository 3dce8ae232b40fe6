#include "cli/Fleet.h"

namespace cli {

Fleet::Fleet(const Invocation& run, const session::Profile* profile, QObject* parent)
    : QObject(parent), progress_(run.ports)
{
    for (int i = 0; i < run.ports.size(); ++i) {
        auto job = std::make_unique<ControllerJob>(run, run.ports[i], profile);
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
    for (const auto& job : jobs_)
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
