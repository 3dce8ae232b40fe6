#pragma once

#include <QString>
#include <atomic>
#include <cstddef>

namespace traffic {

class TrafficSnapshot;

enum class FileFormat { TabSeparated, Csv };

// CSV for a name ending in ".csv", tab-separated otherwise.
FileFormat formatForFile(const QString& path);

// Shared by a save and whoever watches it from another thread: how far it has come, and whether
// it is to stop.
struct SaveControl {
    std::atomic<std::size_t> framesWritten{0};
    std::atomic<bool> cancelRequested{false};
};

enum class SaveOutcome { Saved, Failed, Cancelled };

// Writes a header line and one line per frame (UTF-8, ISO 8601 times with their offset). The file
// is replaced only once it is complete: a save that fails or is cancelled leaves it as it was.
// On failure the reason is in error. control may be null.
SaveOutcome saveTraffic(const QString& path, FileFormat format, const TrafficSnapshot& frames,
                        SaveControl* control, QString* error);

} // namespace traffic
