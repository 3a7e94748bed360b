#pragma once
// The communication log's rows over the link's ring of frames: time,
// direction, bytes and meaning, each decoded when a row is painted, so
// thousands of kept frames cost no text until they are looked at.
#include <QAbstractTableModel>
#include <cstdint>

#include "serial/traffic_ring.h"
#include "texts/messages.h"

namespace gnx::gui {

class TrafficModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { time_column, direction_column, bytes_column, meaning_column, column_count };

    explicit TrafficModel(const Catalogue& texts, QObject* parent = nullptr);

    // The ring to show (nullptr: none) and the offset from the link's clock
    // to the time of day.
    void set_ring(const TrafficRing* ring, std::int64_t day_offset_ms);
    // Drops rows the ring no longer holds and, unless held, adds the frames
    // recorded since. Returns the rows added.
    int refresh(bool hold);
    // Frames recorded but not yet shown.
    std::uint64_t waiting() const;
    // The language changed: captions and meanings again.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Catalogue& texts_;
    const TrafficRing* ring_ = nullptr;
    std::int64_t day_offset_ms_ = 0;
    std::uint64_t first_ = 0;  // sequence number of row 0
    std::uint64_t end_ = 0;    // one past the last row's
};

}  // namespace gnx::gui
