#pragma once

#include "cli/Invocation.h"
#include "cli/JobResult.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace cli {

// The exit code of a run: the most serious of its controllers' outcomes.
ExitCode overallCode(const std::vector<JobResult>& results);

// What a run prints for people: each controller's result, then the summary table.
QString textReport(const Invocation& run, const std::vector<JobResult>& results);
// The same as one JSON document, for --json and --report FILE.json.
QByteArray jsonReport(const Invocation& run, const std::vector<JobResult>& results);
// The summary as CSV, for --report FILE.csv.
QByteArray csvReport(const std::vector<JobResult>& results);

// text with every control character (a controller's text may hold escape sequences) shown as
// '?', so that it cannot drive the terminal.
QString terminalSafe(const QString& text);

} // namespace cli
