#pragma once

#include "cli/ExitCode.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace cli {

// What one controller's run came to.
struct JobResult {
    QString port;
    QString serialNumber; // when the controller said it
    ExitCode code = ExitCode::Ok;
    QString message;         // one line: what was done, or why it failed
    QStringList differences; // write and verify
    QString text;            // what the command prints for this controller, for people
    QJsonObject details;     // the same for machines
    double seconds = 0;      // from the start of its run to its end
    // From the first byte written to the last reply taken; 0 when nothing was answered.
    double exchangeSeconds = 0;
    qint64 bytesOnLine = 0; // of the frames written and taken in
};

// A result's outcome as one word for the summary: "ok", "differs", "port failed"…
QString resultWord(ExitCode code);

} // namespace cli
