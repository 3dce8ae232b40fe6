/*
 * Reads the kernel's peak resident memory of this process, and gets that figure from a fresh run
 * of this program that prints its own peak.
 */
#include "Probe.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

long peakResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // After the six-character tag, the first space-separated word is the peak in KiB; the unit
        // that follows it is dropped.
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long probePeakKib(const char* option, int count)
{
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(option), QString::number(count)});
    // Waits with no timeout; a failed start, a crash, a nonzero exit or output that does not parse
    // as a whole number each give -1.
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0) return -1;
    bool ok = false;
    const long kib = probe.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? kib : -1;
}
