#pragma once
// "Gerät suchen": looks for units on the ports of the port box at every baud
// rate, parity and address of a range (the core's scan, which only reads),
// with a progress bar, a cancel button and the table of units found; the
// unit chosen sets port, address, baud rate and parity of the connection
// panel. The search runs on the window's thread and lets the events run
// between two requests, so the cancel button and the table stay usable.
#include <QDialog>
#include <optional>

#include "unit/unit_scan.h"
#include "texts/messages.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace gnx::gui {

struct Editor;

class FindUnitDialog : public QDialog {
    Q_OBJECT
public:
    // port: the port the search opens each name with (released by its
    // owner meanwhile); request: the ports and the saved settings.
    FindUnitDialog(SerialPort& port, const Catalogue& texts, ScanRequest request, QWidget* parent = nullptr);

    // Runs the search of the address range shown; returns when it has ended
    // (all asked, cancelled, or a unit chosen).
    void search();
    bool searching() const { return searching_; }
    // The communication log, told of every frame of the search.
    void set_traffic(TrafficRecorder* traffic) { traffic_ = traffic; }
    const std::vector<FoundUnit>& units() const { return units_; }
    // The unit chosen with "Übernehmen" or a double click.
    std::optional<FoundUnit> chosen() const { return chosen_; }
    // Chooses the unit of a table row, as "Übernehmen" does.
    void choose(int row);

    void reject() override;

private:
    void add_unit(const FoundUnit& unit);
    void show_idle();
    void finish();

    SerialPort& port_;
    const Catalogue& texts_;
    ScanRequest request_;
    QSpinBox* first_ = nullptr;
    QSpinBox* last_ = nullptr;
    QPushButton* start_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* position_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* skipped_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<FoundUnit> units_;
    std::optional<FoundUnit> chosen_;
    TrafficRecorder* traffic_ = nullptr;
    bool searching_ = false;
    bool stop_ = false;
    bool close_after_ = false;
};

// The connection panel's "Gerät suchen...": the port is released, the
// dialog searches the port box's ports (the chosen one first), and the port
// is opened again with the unit chosen, or as it was.
void cmd_find_unitClick(Editor& ed, QWidget* parent);

}  // namespace gnx::gui
