#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace files {

// The bytes of the regular file at path, if it holds at most maxBytes. Anything else is refused
// at once, without waiting for a FIFO's writer or opening a device: *error then names the path
// and says what it is, that it is too large for what (such as "a settings profile"), or gives
// the system's reason.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, const QString& what,
                                          QString* error);

} // namespace files
