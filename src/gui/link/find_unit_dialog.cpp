/*
 * Builds the search window, runs the scan inside search() and carries the chosen unit back into
 * the connection panel. search() blocks in scan_for_units(), whose callbacks fill the progress
 * bar, the table and the label of skipped ports. Its stop callback lets window events in, so
 * choose() and reject() can run in the middle of a search; they then just set flags, and finish()
 * closes the dialog once the scan has returned. Table rows and units_ grow and empty together, so
 * a row number is also an index into units_.
 */
#include "link/find_unit_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "unit/unit_scan_text.h"
#include "editor/editor.h"

namespace gnx::gui {
namespace {

// Captions in the order of the cells add_unit() writes; a column added here needs its cell at the
// same place there.
constexpr MsgId columns[] = {MsgId::FindColumnPort,   MsgId::FindColumnAddress,  MsgId::FindColumnBaud,
                             MsgId::FindColumnParity, MsgId::FindColumnUnit,     MsgId::FindColumnFirmware,
                             MsgId::FindColumnSensor};

}  // namespace

// port and texts are kept as references and must outlive the dialog; request is the dialog's own
// copy, whose address range search() overwrites.
FindUnitDialog::FindUnitDialog(SerialPort& port, const Catalogue& texts, ScanRequest request, QWidget* parent)
    : QDialog(parent), port_(port), texts_(texts), request_(std::move(request))
{
    setObjectName("TFind_Unit");
    setWindowTitle(qs(texts_(MsgId::FindUnitTitle)));
    auto* v = new QVBoxLayout(this);

    auto* range = new QHBoxLayout;
    auto* from_label = new QLabel(qs(texts_(MsgId::FindAddresses)));
    from_label->setObjectName("lbl_find_addresses");
    first_ = new QSpinBox;
    first_->setObjectName("spn_find_first");
    last_ = new QSpinBox;
    last_->setObjectName("spn_find_last");
    // The range comes before the values, because a new QSpinBox spans 0 to 99 and would cut a
    // larger address to 99.
    for (QSpinBox* s : {first_, last_}) s->setRange(first_unit_address, last_unit_address);
    first_->setValue(request_.first_address);
    last_->setValue(request_.last_address);
    auto* to_label = new QLabel(qs(texts_(MsgId::FindAddressTo)));
    to_label->setObjectName("lbl_find_to");
    start_ = new QPushButton(qs(texts_(MsgId::FindStart)));
    start_->setObjectName("cmd_find_start");
    range->addWidget(from_label);
    range->addWidget(first_);
    range->addWidget(to_label);
    range->addWidget(last_);
    range->addStretch(1);
    range->addWidget(start_);
    v->addLayout(range);

    progress_ = new QProgressBar;
    progress_->setObjectName("pgb_find");
    progress_->setFormat("%p %");
    v->addWidget(progress_);
    position_ = new QLabel;
    position_->setObjectName("lbl_find_position");
    position_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(position_);

    table_ = new QTableWidget(0, static_cast<int>(std::size(columns)));
    table_->setObjectName("grd_find_units");
    QStringList headers;
    for (MsgId c : columns) headers << qs(texts_(c));
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumHeight(160);
    v->addWidget(table_, 1);

    skipped_ = new QLabel;
    skipped_->setObjectName("lbl_find_skipped");
    skipped_->setVisible(false);
    v->addWidget(skipped_);
    auto* note = new QLabel(qs(texts_(MsgId::MsgFindReadOnly)));
    note->setObjectName("lbl_find_note");
    v->addWidget(note);

    auto* buttons = new QDialogButtonBox;
    use_ = buttons->addButton(qs(texts_(MsgId::FindUse)), QDialogButtonBox::AcceptRole);
    use_->setObjectName("cmd_find_use");
    use_->setEnabled(false);
    cancel_ = buttons->addButton(qs(texts_(MsgId::FindClose)), QDialogButtonBox::RejectRole);
    cancel_->setObjectName("cmd_find_cancel");
    v->addWidget(buttons);

    connect(start_, &QPushButton::clicked, this, [this] { search(); });
    connect(use_, &QPushButton::clicked, this, [this] { choose(table_->currentRow()); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { use_->setEnabled(!table_->selectedItems().isEmpty()); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });
    resize(760, 420);
    show_idle();
}

void FindUnitDialog::show_idle()
{
    start_->setEnabled(true);
    first_->setEnabled(true);
    last_->setEnabled(true);
    cancel_->setText(qs(texts_(MsgId::FindClose)));
}

void FindUnitDialog::search()
{
    // Events run during the scan, so a second call could arrive while the first is still on the
    // stack; it would empty units_ and the table under the running scan.
    if (searching_) return;
    searching_ = true;
    // A search that was stopped left this true, and the next one would end at its first stop
    // check.
    stop_ = false;
    units_.clear();
    table_->setRowCount(0);
    skipped_->clear();
    skipped_->setVisible(false);
    start_->setEnabled(false);
    first_->setEnabled(false);
    last_->setEnabled(false);
    cancel_->setText(qs(texts_(MsgId::FindStop)));
    // The two fields may be filled in either order: 20 and 5 search addresses 5 to 20.
    request_.first_address = std::min(first_->value(), last_->value());
    request_.last_address = std::max(first_->value(), last_->value());

    ScanCallbacks callbacks;
    callbacks.progress = [this](const ScanProgress& p) {
        // Maximum before value, since QProgressBar ignores a value outside its range: with the
        // initial maximum of 100, 150 of 400 would not show.
        progress_->setMaximum(p.total);
        progress_->setValue(p.done);
        position_->setText(qs(texts_(MsgId::MsgFindRunning)) + qs(scan_position_text(p, texts_)));
    };
    callbacks.found = [this](const FoundUnit& unit) { add_unit(unit); };
    // Read once here, so set_traffic() has to be called before search().
    callbacks.traffic = traffic_;
    callbacks.skipped = [this](const SkippedPort& s) {
        QString text = skipped_->text();
        if (!text.isEmpty()) text += "\n";
        skipped_->setText(text + qs(texts_(MsgId::MsgFindSkipped)) + qs(skipped_port_text(s, texts_)));
        skipped_->setVisible(true);
    };
    // Between two requests the window takes its input: the cancel button,
    // a choice in the table, the close button.
    callbacks.stop = [this] {
        // Events first, then the flag: a click handled in this round already ends the scan.
        QApplication::processEvents();
        return stop_;
    };
    // Returns when the scan is over. The temporary clock lives until the end of this statement and
    // so through the whole scan.
    const ScanResult result = scan_for_units(port_, SteadyClock(), request_, callbacks);
    if (!result.stopped) progress_->setValue(progress_->maximum());
    position_->setText(qs(texts_(result.stopped ? MsgId::MsgFindStopped : MsgId::MsgFindDone)) +
                       QString::number(units_.size()));
    // Cleared before finish(): from here on choose() and reject() close the dialog themselves.
    searching_ = false;
    show_idle();
    finish();
}

// A choice outranks a wish to close, so a unit picked before the close button was pressed is still
// accepted. With neither, the dialog stays open with its results.
void FindUnitDialog::finish()
{
    if (chosen_) {
        QDialog::accept();
    } else if (close_after_) {
        QDialog::reject();
    }
}

void FindUnitDialog::add_unit(const FoundUnit& unit)
{
    units_.push_back(unit);
    const FoundUnitText t = found_unit_text(unit, texts_);
    const int row = table_->rowCount();
    table_->insertRow(row);
    const std::string cells[] = {t.port, t.address, t.baud, t.parity, t.unit, t.firmware, t.sensor};
    for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) table_->setItem(row, c, new QTableWidgetItem(qs(cells[c])));
    // Selected once its cells exist, because the use button is enabled through selectedItems(),
    // which lists just the items present. Later units leave the selection as it is.
    if (row == 0) table_->selectRow(0);
}

void FindUnitDialog::choose(int row)
{
    // currentRow() is -1 when the table has no current row.
    if (row < 0 || row >= static_cast<int>(units_.size())) return;
    chosen_ = units_[static_cast<std::size_t>(row)];
    if (searching_) {
        stop_ = true;  // the search ends after its current request, then the dialog
        return;
    }
    QDialog::accept();
}

void FindUnitDialog::reject()
{
    if (searching_) {
        // Cancel while searching stops the search; the close button closes
        // once the current request is done.
        stop_ = true;
        // sender() is the cancel button when its click led here. Escape and the window's close
        // button come with another sender or none, so the dialog then closes after the scan.
        close_after_ = sender() != cancel_;
        return;
    }
    QDialog::reject();
}

void cmd_find_unitClick(Editor& ed, QWidget* parent)
{
    Session& session = ed.session;
    const ConnectionSettings& c = session.connection;
    ScanRequest request;
    // The saved port goes first and is skipped when the box repeats it: saved COM3 with COM1,
    // COM3, COM5 in the box gives COM3, COM1, COM5.
    if (!c.PortName.empty()) request.ports.push_back(c.PortName);
    const QComboBox* box = ed.ui.combo("cmb_com");
    for (int i = 0; i < box->count(); ++i) {
        const std::string name = box->itemText(i).toStdString();
        if (std::find(request.ports.begin(), request.ports.end(), name) == request.ports.end())
            request.ports.push_back(name);
    }
    request.saved_line = LineSetting{c.BaudRate, c.parity.value_or(Parity::even)};
    request.saved_address = c.SlaveAddress;

    // The search opens the ports itself, the session's one among them.
    session.port().release();
    FindUnitDialog dialog(session.port(), session.texts, request, parent);
    dialog.set_traffic(session.master().traffic());
    // open() shows the dialog and returns, so search() starts at once in a visible window. exec()
    // then waits only if the search has not already closed it, which is why the choice is read
    // from chosen() and not from a result code.
    dialog.open();
    dialog.search();
    if (dialog.isVisible()) dialog.exec();
    if (const std::optional<FoundUnit> unit = dialog.chosen()) {
        QComboBox* port_box = ed.ui.combo("cmb_com");
        int index = port_box->findText(qs(unit->port));
        // The saved port may be missing from the box: with three entries there, it is added as the
        // fourth and gets index 3.
        if (index < 0) {
            port_box->addItem(qs(unit->port));
            index = port_box->count() - 1;
        }
        port_box->setCurrentIndex(index);
        // These boxes are set by position: address 7 is row 6, the baud rate's place in baud_table
        // is its row, and so is the number behind the parity value.
        ed.ui.combo("cmb_addr")->setCurrentIndex(unit->address - 1);
        const auto baud = std::find(std::begin(baud_table), std::end(baud_table), unit->line.baud);
        ed.ui.combo("cmb_baud")->setCurrentIndex(static_cast<int>(baud - std::begin(baud_table)));
        ed.ui.combo("cmb_loc_parity")->setCurrentIndex(static_cast<int>(unit->line.parity));
    }
    // Opened again: with the unit chosen, or as it was.
    ed.set_com();
}

}  // namespace gnx::gui
