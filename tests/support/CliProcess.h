#pragma once

#include <QString>
#include <QStringList>

// One run of tunewright-cli to its end, with what it printed.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs tunewright-cli with arguments in folder (the current folder when empty), standard input
// closed; a run that takes over a minute is killed and counts as failed.
CliRun runCli(const QStringList& arguments, const QString& folder = {});
