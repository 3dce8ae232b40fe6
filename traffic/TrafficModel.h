#pragma once

#include "traffic/TrafficFilter.h"

#include <QAbstractTableModel>
#include <QPalette>
#include <vector>

namespace traffic {

class TrafficRecord;

// The record as a table, one row per frame in time order, through a filter. Cells are made
// only when the view asks for them, that is for the rows on screen.
class TrafficModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TrafficModel(const TrafficRecord& record, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setFilter(const TrafficFilter& filter);
    bool isFiltered() const { return !filter_.isEmpty(); }
    // The frame of the record a row shows.
    std::size_t frameAt(int row) const;
    // The frames shown, in order, when a filter is set; all frames otherwise.
    const std::vector<std::uint32_t>* shownFrames() const;
    // Colours bad frames with the palette's tool-tip pair, which every style keeps readable.
    void setPalette(const QPalette& palette);

private:
    void framesAdded(std::size_t first);
    void recordCleared();
    void oldestDropped(std::size_t count);

    const TrafficRecord& record_;
    TrafficFilter filter_;
    std::vector<std::uint32_t> shown_; // frames that pass the filter, when one is set
    std::size_t known_ = 0;            // frames of the record the rows stand for
    QPalette palette_;
};

} // namespace traffic
