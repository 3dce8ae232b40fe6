/*
 * Presents a TrafficRecord as a Qt table and keeps it in step with the record's added,
 * droppedOldest and cleared signals. Without a filter, row n is frame n and known_ is the row
 * count. With a filter, shown_ lists the matching record indexes in ascending order and its size
 * is the row count. known_ lets rowCount keep reporting the old count after the record has grown,
 * until beginInsertRows has been called, as Qt's insert protocol requires. Cells are rendered from
 * the record's bytes on each data call.
 */
#include "traffic/TrafficModel.h"

#include "traffic/FrameText.h"
#include "traffic/TrafficRecord.h"

#include <QFont>
#include <algorithm>

namespace traffic {

TrafficModel::TrafficModel(const TrafficRecord& record, QObject* parent)
    : QAbstractTableModel(parent), record_(record), known_(record.size())
{
    connect(&record_, &TrafficRecord::added, this, &TrafficModel::framesAdded);
    connect(&record_, &TrafficRecord::cleared, this, &TrafficModel::recordCleared);
    connect(&record_, &TrafficRecord::droppedOldest, this, &TrafficModel::oldestDropped);
}

int TrafficModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return static_cast<int>(isFiltered() ? shown_.size() : known_);
}

int TrafficModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Column::Count);
}

std::size_t TrafficModel::frameAt(int row) const
{
    // row must be below rowCount(); shown_ is indexed without a check.
    return isFiltered() ? shown_[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
}

const std::vector<std::uint32_t>* TrafficModel::shownFrames() const
{
    // A null pointer stands for every frame, the same form SnapshotCopy and TrafficSnapshot take.
    return isFiltered() ? &shown_ : nullptr;
}

QVariant TrafficModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t frame = frameAt(index.row());
    if (frame >= record_.size()) return {}; // the record changed and the rows follow next
    const FrameEntry& entry = record_.entry(frame);
    const std::uint8_t* bytes = record_.bytes(frame);
    const auto column = static_cast<Column>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Column::Time:
            return timeOfDay(entry.msecsSinceEpoch);
        case Column::Direction:
            return direction(entry.verdict);
        case Column::Command:
            return commandLabel(entry.command);
        case Column::Length:
            return entry.length;
        case Column::Bytes:
            return hexText(bytes, entry.length);
        case Column::Text:
            return payloadText(entry, bytes);
        case Column::Verdict:
            return verdictText(entry.verdict);
        case Column::Count:
            break;
        }
        break;
    case Qt::ToolTipRole:
        // The whole of a long frame, which its cell cuts off.
        if (column == Column::Bytes) return hexText(bytes, entry.length);
        if (column == Column::Text) return payloadText(entry, bytes);
        break;
    case Qt::BackgroundRole:
        if (isBad(entry.verdict)) return palette_.brush(QPalette::ToolTipBase);
        break;
    case Qt::ForegroundRole:
        if (isBad(entry.verdict)) return palette_.brush(QPalette::ToolTipText);
        break;
    case Qt::FontRole:
        if (isBad(entry.verdict) && column == Column::Verdict) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::TextAlignmentRole:
        if (column == Column::Length) return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant TrafficModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(Column::Count)) return {};
    return columnTitle(static_cast<Column>(section));
}

void TrafficModel::setFilter(const TrafficFilter& filter)
{
    beginResetModel();
    filter_ = filter;
    known_ = record_.size();
    shown_.clear();
    // Rescans the whole record on the calling thread. shrink_to_fit then gives back the memory a
    // previous, wider filter held.
    if (isFiltered()) {
        for (std::size_t i = 0; i < record_.size(); ++i) {
            if (filter_.matches(record_.entry(i), record_.bytes(i)))
                shown_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    shown_.shrink_to_fit();
    endResetModel();
}

void TrafficModel::setPalette(const QPalette& palette)
{
    palette_ = palette;
    // Colours are read in data, so every cell is reported as changed and the view fetches them
    // again.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// first is the first new index. TrafficRecord::add emits it after any drop it makes, so it refers
// to the record as it now stands.
void TrafficModel::framesAdded(std::size_t first)
{
    if (!isFiltered()) {
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(record_.size()) - 1);
        known_ = record_.size();
        endInsertRows();
        return;
    }
    known_ = record_.size();
    std::vector<std::uint32_t> matching;
    // Only the new frames are tested; appending them keeps shown_ ascending.
    for (std::size_t i = first; i < record_.size(); ++i) {
        if (filter_.matches(record_.entry(i), record_.bytes(i)))
            matching.push_back(static_cast<std::uint32_t>(i));
    }
    if (matching.empty()) return;
    const int row = static_cast<int>(shown_.size());
    beginInsertRows({}, row, row + static_cast<int>(matching.size()) - 1);
    shown_.insert(shown_.end(), matching.begin(), matching.end());
    endInsertRows();
}

void TrafficModel::oldestDropped(std::size_t count)
{
    if (!isFiltered()) {
        if (count == 0 || known_ == 0) return;
        beginRemoveRows({}, 0, static_cast<int>(std::min(count, known_)) - 1);
        known_ -= std::min(count, known_);
        endRemoveRows();
        return;
    }
    // The record has already shrunk by the time droppedOldest arrives.
    known_ = record_.size();
    // shown_ is ascending, so the indexes below count are exactly the dropped frames. Example:
    // shown_ {2, 5, 9, 12} with count 6 removes two rows and leaves {3, 6} after the shift below.
    const auto gone = std::lower_bound(shown_.begin(), shown_.end(), count) - shown_.begin();
    if (gone > 0) {
        beginRemoveRows({}, 0, static_cast<int>(gone) - 1);
        shown_.erase(shown_.begin(), shown_.begin() + gone);
        endRemoveRows();
    }
    for (std::uint32_t& frame : shown_)
        frame -= static_cast<std::uint32_t>(count);
}

void TrafficModel::recordCleared()
{
    // A clear removes every row at once; the filter stays set and applies to frames added later.
    beginResetModel();
    shown_.clear();
    known_ = 0;
    endResetModel();
}

} // namespace traffic
