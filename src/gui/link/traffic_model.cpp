/*
 * Maps table rows to sequence numbers in a ring of frames: the rows are the numbers from first_ up
 * to but not including end_. set_ring() starts with no rows; refresh() then drops rows at the top
 * and, unless held, appends new ones at the bottom, while data() looks a frame up by its number.
 * The model keeps no frames of its own, so the ring must stay alive until set_ring() replaces it.
 */
#include "link/traffic_model.h"

#include <QFontDatabase>

#include "common/controls.h"
#include "unit/traffic_text.h"

namespace gnx::gui {

TrafficModel::TrafficModel(const Catalogue& texts, QObject* parent) : QAbstractTableModel(parent), texts_(texts) {}

void TrafficModel::set_ring(const TrafficRing* ring, std::int64_t day_offset_ms)
{
    beginResetModel();
    ring_ = ring;
    day_offset_ms_ = day_offset_ms;
    first_ = end_ = ring ? ring->begin() : 0;
    endResetModel();
}

int TrafficModel::refresh(bool hold)
{
    if (!ring_) return 0;
    // Rows of frames the ring has overwritten or forgotten go first.
    const std::uint64_t gone_until = std::min(std::max(first_, ring_->begin()), end_);
    // Rows for frames 100 to 149 lose the first 20 when the ring now starts at 120. When it starts
    // at 400, the cap at end_ limits the removal to the 50 rows there are.
    if (gone_until > first_) {
        beginRemoveRows({}, 0, static_cast<int>(gone_until - first_) - 1);
        first_ = gone_until;
        endRemoveRows();
    }
    // With no rows left, both ends jump to the oldest held frame (400 above), so that the
    // insertion below counts no overwritten frames.
    if (first_ == end_ && ring_->begin() > first_) first_ = end_ = ring_->begin();
    if (hold || ring_->end() == end_) return 0;
    const int added = static_cast<int>(ring_->end() - end_);
    // Announced before end_ moves, because rowCount() is computed from it.
    beginInsertRows({}, rowCount(), rowCount() + added - 1);
    end_ = ring_->end();
    endInsertRows();
    return added;
}

std::uint64_t TrafficModel::waiting() const { return ring_ ? ring_->end() - end_ : 0; }

void TrafficModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, column_count - 1);
    // The meaning is the one column that takes its text from texts_. Without rows there is no
    // valid index to report.
    if (rowCount() > 0) emit dataChanged(index(0, meaning_column), index(rowCount() - 1, meaning_column));
}

int TrafficModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(end_ - first_);
}

int TrafficModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : column_count; }

QVariant TrafficModel::data(const QModelIndex& index, int role) const
{
    if (!ring_ || !index.isValid()) return {};
    if (role == Qt::FontRole && index.column() == bytes_column)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // A row the ring has overwritten since the last refresh shows nothing until it goes.
    const std::uint64_t sequence = first_ + static_cast<std::uint64_t>(index.row());
    if (sequence < ring_->begin() || sequence >= ring_->end()) return {};
    const TrafficRing::Held held = ring_->at(sequence);
    switch (index.column()) {
    case time_column:
        return qs(time_of_day_text(held.frame.time_ms + day_offset_ms_));
    case direction_column:
        return qs(traffic_direction(held.frame));
    case bytes_column:
        return qs(traffic_hex(held.frame, held.length));
    case meaning_column:
        return qs(traffic_meaning(held.frame, texts_));
    default:
        return {};
    }
}

QVariant TrafficModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // In the order of Column, since the section number is the index here.
    static constexpr MsgId captions[] = {MsgId::TrafficColumnTime, MsgId::TrafficColumnDirection,
                                         MsgId::TrafficColumnBytes, MsgId::TrafficColumnMeaning};
    return section >= 0 && section < column_count ? qs(texts_(captions[section])) : QVariant();
}

}  // namespace gnx::gui
