#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace traffic {

class TrafficRecord;

enum class FileFormat { TabSeparated, Csv };

// CSV for a name ending in ".csv", tab-separated otherwise.
FileFormat formatForFile(const QString& path);

// Writes a header line and one line per frame (UTF-8, ISO 8601 times with their offset), all
// frames or only those listed. The file is replaced only once it is complete. On failure returns
// false with the reason in error; the record is never touched.
bool saveTraffic(const QString& path, FileFormat format, const TrafficRecord& record,
                 const std::vector<std::uint32_t>* frames, QString* error);

} // namespace traffic
