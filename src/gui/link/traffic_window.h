#pragma once
// The communication log TTraffic_Log: every request and reply of the link
// with its time of day to the millisecond, direction, bytes and meaning, as
// they pass. While it is open the link records into a ring of the last
// traffic_log_frames frames; closed, the ring is gone and the link records
// nothing. Pause holds the list still (the frames are still kept), Clear
// forgets them, "Save as text" writes the lines to a file. A modeless
// dialog, so the form dump describes it like the other windows.
#include <QDialog>
#include <memory>

#include "unit/session.h"
#include "serial/traffic_ring.h"

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace gnx::gui {

class FileChooser;
class TrafficModel;

inline constexpr std::size_t traffic_log_frames = 10000;

class TrafficWindow : public QDialog {
    Q_OBJECT
public:
    TrafficWindow(Session& session, FileChooser& files, QWidget* parent);
    ~TrafficWindow() override;

    // Shows the window (and starts recording), or raises it when open.
    void open();
    // The captions of the active language; the lines follow at once.
    void apply_texts();
    // Takes the frames recorded since the last look into the list.
    void refresh();

    void set_paused(bool paused);
    void clear();
    // Asks for a file and writes every kept frame's line to it; false when
    // cancelled or the file could not be written (told to the user).
    bool save_as_text();

    // The lines of the kept frames, oldest first (what Save writes).
    QStringList lines() const;
    // Rows the list shows.
    int shown_rows() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void show_state();

    Session& session_;
    FileChooser& files_;
    std::unique_ptr<TrafficRing> ring_;
    std::int64_t day_offset_ms_ = 0;
    TrafficModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* state_ = nullptr;
    QTimer* timer_ = nullptr;
};

// Ctrl+L and the entry in the context menu of the main window's left panel.
void add_traffic_log_entry(QWidget* main_window, QWidget* left_panel, TrafficWindow* log);

}  // namespace gnx::gui
