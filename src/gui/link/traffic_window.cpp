/*
 * Shows the link's frames in a table while they are recorded, and saves them as text. Recording is
 * tied to visibility: showEvent() creates the ring and hands it to the model and to the session's
 * master, and hideEvent() takes it back from both before freeing it. In between, a timer calls
 * refresh() to bring new frames into the table. Pausing holds back new rows only; the ring goes on
 * recording. A free function puts the window's menu entry and shortcut on the main window and its
 * left panel.
 */
#include "link/traffic_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "common/placement.h"
#include "common/controls.h"
#include "common/file_chooser.h"
#include "unit/traffic_text.h"
#include "link/traffic_model.h"
#include "files/atomic_file_writer.h"

namespace gnx::gui {
namespace {

// New frames reach the list this often while the window is open.
constexpr int refresh_ms = 200;

QPushButton* make_button(const char* name)
{
    auto* b = new QPushButton;
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and Enter could press one.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TrafficWindow::TrafficWindow(Session& session, FileChooser& files, QWidget* parent)
    : QDialog(parent), session_(session), files_(files)
{
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    setObjectName("TTraffic_Log");
    model_ = new TrafficModel(session_.texts, this);

    pause_ = make_button("cmd_traffic_pause");
    pause_->setCheckable(true);
    clear_ = make_button("cmd_traffic_clear");
    save_ = make_button("cmd_traffic_save");
    state_ = new QLabel;
    state_->setObjectName("lbl_traffic_state");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pause_);
    buttons->addWidget(clear_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(state_);

    table_ = new QTableView;
    table_->setObjectName("tbl_traffic");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics fm = table_->fontMetrics();
    table_->setColumnWidth(TrafficModel::time_column, fm.horizontalAdvance("00:00:00.000") + 24);
    table_->setColumnWidth(TrafficModel::direction_column, fm.horizontalAdvance("Richtung") + 24);
    // A read request whole; longer frames are cut at the edge (whole in the tooltip).
    table_->setColumnWidth(TrafficModel::bytes_column, fm.horizontalAdvance("00 ") * 14);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(table_, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(refresh_ms);
    connect(timer_, &QTimer::timeout, this, &TrafficWindow::refresh);
    connect(pause_, &QPushButton::toggled, this, &TrafficWindow::set_paused);
    connect(clear_, &QPushButton::clicked, this, &TrafficWindow::clear);
    connect(save_, &QPushButton::clicked, this, [this] { save_as_text(); });
    resize(1100, 520);
    apply_texts();
}

TrafficWindow::~TrafficWindow()
{
    // A window destroyed while shown no longer reaches this class's hideEvent() from the base
    // destructor, so the master has to drop its pointer here, before the ring is freed. A
    // different recorder is left in place.
    if (ring_ && session_.master().traffic() == ring_.get()) session_.master().set_traffic(nullptr);
}

void TrafficWindow::open()
{
    // Beside the main window where the screen has the room, else right of
    // its left panel: never over "Gerät lesen" and the connection.
    if (!isVisible() && parentWidget()) {
        QWidget* main = parentWidget()->window();
        const QRect whole = main->frameGeometry();
        QRect anchor = whole;
        if (QScreen* screen = main->screen()) {
            const QSize frame = frameGeometry().size();
            const QRect placed = place_beside(whole, frame, screen->availableGeometry(), Beside::window);
            QWidget* panel = main->findChild<QWidget*>("Panel1");
            // It fits only at full size and clear of the main window; if place_beside() returned a
            // rectangle cut from 1100 to 700 pixels, the log would be anchored at Panel1 instead.
            const bool fits = placed.size() == frame && !placed.intersects(whole);
            if (!fits && panel) anchor = QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        }
        move_beside(this, anchor, Beside::window);
    }
    show();
    // A log that is already open keeps its position and is just brought to the front.
    raise();
    activateWindow();
}

void TrafficWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from minimised still has its ring and keeps its frames.
    if (!ring_) {
        ring_ = std::make_unique<TrafficRing>(traffic_log_frames);
        // Difference between the time of day and the link's clock: at 10:00:00 (36000000 ms) with
        // the clock at 5000 it is 35995000, so a frame stamped 6000 shows as 10:00:01.
        day_offset_ms_ = QTime::currentTime().msecsSinceStartOfDay() - session_.master().now_ms();
        model_->set_ring(ring_.get(), day_offset_ms_);
        session_.master().set_traffic(ring_.get());
    }
    apply_texts();
    timer_->start();
}

void TrafficWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) return;  // minimised: still recording
    // Closed: the link records nothing and the frames are given back.
    timer_->stop();
    // Master and model must let go of the ring before reset() frees it.
    if (session_.master().traffic() == ring_.get()) session_.master().set_traffic(nullptr);
    model_->set_ring(nullptr, 0);
    ring_.reset();
    // Unchecking a paused log runs set_paused() and with it refresh(), which finds no ring and
    // adds nothing; the next opening starts unpaused.
    pause_->setChecked(false);
}

void TrafficWindow::apply_texts()
{
    // A changed title also renames the menu entry, which listens to windowTitleChanged.
    setWindowTitle(qs(session_.texts(MsgId::TrafficTitle)));
    pause_->setText(qs(session_.texts(pause_->isChecked() ? MsgId::TrafficResume : MsgId::TrafficPause)));
    clear_->setText(qs(session_.texts(MsgId::TrafficClear)));
    save_->setText(qs(session_.texts(MsgId::TrafficSave)));
    model_->retranslate();
    show_state();
}

void TrafficWindow::refresh()
{
    QScrollBar* bar = table_->verticalScrollBar();
    // Taken before the refresh, since new rows raise the maximum. At 40 of 40 the list follows the
    // new frames; at 25 of 40 the reader's place is kept. A list too short to scroll, 0 of 0,
    // counts as at the end.
    const bool at_end = bar->value() >= bar->maximum();
    if (model_->refresh(pause_->isChecked()) > 0 && at_end) table_->scrollToBottom();
    show_state();
}

void TrafficWindow::set_paused(bool paused)
{
    if (pause_->isChecked() != paused) pause_->setChecked(paused);  // runs this again
    pause_->setText(qs(session_.texts(paused ? MsgId::TrafficResume : MsgId::TrafficPause)));
    // Resuming shows the waiting frames at once instead of at the next timer tick.
    refresh();
}

void TrafficWindow::clear()
{
    if (ring_) ring_->clear();
    // Rows go even while paused, as the model drops lost frames before it looks at the hold.
    refresh();
}

void TrafficWindow::show_state()
{
    const auto count = QString::number(model_->rowCount());
    QString text = qs(session_.texts(MsgId::TrafficFrames)).replace("%1", count);
    if (pause_->isChecked())
        text += ", " + qs(session_.texts(MsgId::TrafficPaused)).replace("%1", QString::number(model_->waiting()));
    state_->setText(text);
}

// Reads the ring, not the table, so a paused log also saves the frames that are still waiting.
QStringList TrafficWindow::lines() const
{
    QStringList out;
    if (!ring_) return out;
    for (std::uint64_t s = ring_->begin(); s < ring_->end(); ++s) {
        const TrafficRing::Held held = ring_->at(s);
        out << qs(traffic_line(held.frame, held.length, day_offset_ms_, session_.texts));
    }
    return out;
}

int TrafficWindow::shown_rows() const { return model_->rowCount(); }

// Returns false both when no file is chosen and when writing fails; only the failure is reported.
// The frames are read after the choice, so those recorded by then are included.
bool TrafficWindow::save_as_text()
{
    const QString path = files_.choose_save_path("", QDir::currentPath(), qs(session_.texts(MsgId::TrafficFileDesc)),
                                                 qs(session_.texts(MsgId::TrafficSave)), "txt");
    if (path.isEmpty()) return false;
    QByteArray bytes;
    for (const QString& line : lines()) bytes += line.toUtf8() + '\n';
    if (const auto error = write_file_atomically(QFileInfo(path).absoluteFilePath().toStdString(),
                                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        session_.user().show_error(*error);
        return false;
    }
    return true;
}

// One action serves both widgets: the main window gives it its shortcut, the left panel shows it
// in its context menu.
void add_traffic_log_entry(QWidget* main_window, QWidget* left_panel, TrafficWindow* log)
{
    auto* entry = new QAction(main_window);
    entry->setObjectName("men_traffic_log");
    entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    entry->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(entry, &QAction::triggered, log, &TrafficWindow::open);
    main_window->addAction(entry);
    left_panel->addAction(entry);
    left_panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The entry's text follows the window's title, in the active language.
    QObject::connect(log, &QWidget::windowTitleChanged, entry, [entry](const QString& title) {
        entry->setText(title + QString::fromUtf8("…"));
    });
    // The signal comes only with a later change of title, so the first text is set here.
    entry->setText(log->windowTitle() + QString::fromUtf8("…"));
}

}  // namespace gnx::gui
