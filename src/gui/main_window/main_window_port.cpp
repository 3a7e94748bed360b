// The main window's port and connection: the connection boxes and the port
// name typed into the port box, opening the port they name, and the
// message panel, which names a port that cannot be opened with its reason
// or the block being transferred.
#include "main_window/main_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "editor/layout.h"
#include "serial/tcp_port_name.h"

namespace gnx::gui {

void MainWindow::wire_port_boxes()
{
    for (const char* box : {"cmb_com", "cmb_addr", "cmb_baud", "cmb_loc_parity"}) {
        connect(ui_.combo(box), &QComboBox::activated, this, [this] { set_com(); });
    }
    // A port name typed into the box (a serial device server's
    // tcp://HOST:PORT, a device the probe does not list) is taken with Enter
    // or when the box is left.
    QComboBox* com = ui_.combo("cmb_com");
    com->setEditable(true);
    com->setInsertPolicy(QComboBox::NoInsert);
    // Long names (a by-id link, a device server's address) scroll in the box
    // and show whole in its list, instead of pushing it out of the panel.
    com->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    com->setMinimumContentsLength(12);
    com->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (QLayout* cell = com->parentWidget()->layout()) cell->setAlignment(com, Qt::Alignment());
    connect(com->lineEdit(), &QLineEdit::editingFinished, this, [this] { take_typed_port(); });
}

void MainWindow::fill_ports(const QStringList& ports, const QString& saved)
{
    QComboBox* box = ui_.combo("cmb_com");
    box->clear();
    box->addItems(ports);
    box->setCurrentIndex(saved.isEmpty() ? -1 : static_cast<int>(ports.indexOf(saved)));
}

void MainWindow::take_typed_port()
{
    // The window closing takes the focus from the box; the port stays closed.
    if (closed_) return;
    QComboBox* box = ui_.combo("cmb_com");
    const QString typed = box->currentText().trimmed();
    if (typed.toStdString() == session_.connection.PortName) {
        if (box->currentIndex() >= 0) box->setEditText(box->itemText(box->currentIndex()));
        return;
    }
    int index = typed.isEmpty() ? -1 : static_cast<int>(box->findText(typed));
    if (index < 0 && !typed.isEmpty()) {
        box->addItem(typed);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    set_com();
}

void MainWindow::set_com()
{
    ConnectionSettings& c = session_.connection;
    c.PortName = ui_.combo("cmb_com")->currentIndex() < 0 ? std::string() : ui_.combo("cmb_com")->currentText().toStdString();
    const int baud = ui_.combo("cmb_baud")->currentIndex();
    c.BaudRate = baud_table[std::clamp(baud, 0, 3)];
    c.SlaveAddress = ui_.combo("cmb_addr")->currentIndex() + 1;
    const int parity = ui_.combo("cmb_loc_parity")->currentIndex();
    c.parity = parity < 0 ? std::nullopt : std::optional<Parity>(static_cast<Parity>(parity));
    // A connection to a device server may take its time-out.
    const bool network = is_tcp_port_name(c.PortName);
    if (network) session_.user().set_busy(true);
    session_.set_com();
    if (network) session_.user().set_busy(false);
    show_port_state();
    apply_layout(ed_);
}

void MainWindow::show_port_state()
{
    QString reason;
    if ((!session_.PortOpen || session_.port().lost()) && !session_.connection.PortName.empty()) {
        reason = qs(session_.texts(port_open_message(session_.port().last_open_error())));
    }
    ui_.widget("cmb_com")->setToolTip(reason.isEmpty() ? qs(session_.connection.PortName) : reason);
    QString text = reason;
    QString hint = reason;
    if (settings_notice_) {
        const QString notice = qs(session_.texts(*settings_notice_));
        text = reason.isEmpty() ? notice : reason + "  " + notice;
        // Why it could not be kept names a path: in the panel's hint, whole.
        hint = settings_notice_reason_.empty() ? text : text + "\n" + qs(settings_notice_reason_);
    }
    status_->panel(3)->setText(text);
    status_->panel(3)->setToolTip(hint);
    if (status_->isVisible()) status_->panel(3)->repaint();
}

void MainWindow::show_transfer(const QString& text)
{
    settings_notice_.reset();
    status_->panel(3)->setToolTip(QString());
    status_->panel(3)->setText(text);
    if (status_->isVisible()) status_->panel(3)->repaint();
}

}  // namespace gnx::gui
