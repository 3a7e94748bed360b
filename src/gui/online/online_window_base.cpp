/*
 * Runs a modal window of live values: on each timer tick the core's OnlineTick may poll the unit
 * and hands back views, which are applied to the controls by name. A subclass builds its rows and
 * calls finish() once; run() then prepares the window, starts the timer and blocks until it
 * closes. A poll that was answered also adds a sample to the trend. The logger's real state lies
 * in the shared DataLogger, and the check box is kept in step with it from both sides. Closing by
 * button, window frame or Escape goes through may_close(), which asks at most once.
 */
#include "online/online_window_base.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/window_polled.h"
#include "model/live_registers.h"
#include "unit/session.h"
#include "editor/form_builder.h"
#include "online/data_logger.h"
#include "online/trend_chart.h"

namespace gnx::gui {
namespace {

// Any colour but red means the application's own colour for that role, so a later view can take a
// red mark away again.
QColor colour_of(Colour c, QPalette::ColorRole role)
{
    return c == Colour::red ? QColor(Qt::red) : QApplication::palette().color(role);
}

// The early return spares a palette change, and the repaint it brings, when a poll repeats the
// same colour.
void set_role(QWidget* w, QPalette::ColorRole role, QColor colour)
{
    QPalette p = w->palette();
    if (p.color(role) == colour) return;
    p.setColor(role, colour);
    w->setPalette(p);
}

// A value from an earlier poll is greyed: its text takes the colour of
// disabled text until a poll answers again, when its own colours come back.
void mark_stale(QWidget* w, bool stale)
{
    // The state is kept as properties on the widget itself. A property not yet set reads as false,
    // so a widget counts as fresh at first.
    static const char* const stale_key = "stale";
    static const char* const fresh_key = "fresh_palette";
    // Needed for correctness too: a second stale call would otherwise save the greyed palette as
    // the fresh one, and the text would stay grey.
    if (w->property(stale_key).toBool() == stale) return;
    w->setProperty(stale_key, stale);
    if (stale) {
        w->setProperty(fresh_key, QVariant::fromValue(w->palette()));
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
        w->setPalette(p);
    } else {
        w->setPalette(w->property(fresh_key).value<QPalette>());
    }
}

}  // namespace

// Brackets are removed only as a pair: "[ t/h ]" gives "t/h", while "kg" stays as it is and "[]"
// gives an empty text.
QString OnlineWindowBase::unit_text(const std::string& unit)
{
    QString u = qs(unit).trimmed();
    if (u.startsWith('[') && u.endsWith(']')) u = u.mid(1, u.size() - 2).trimmed();
    return u;
}

// Only the two lowest bits of the setting count, so there are 0 to 3 decimals. A register of 1234
// with a setting of 2 gives 12.34.
double OnlineWindowBase::measured_value(const DeviceImage& image)
{
    return image.IdentBlock[live::measured_value] / std::pow(10.0, image.ParamBlock[param::decimal_point] & 3);
}

// The timer is created stopped; run() starts it.
OnlineWindowBase::OnlineWindowBase(Session& session, DataLogger& logger, OnlineWindow kind, QWidget* parent)
    : QDialog(parent), session_(session), logger_(logger), kind_(kind)
{
    setWindowTitle(QStringLiteral("Vantrel Online"));
    setModal(true);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(online_tick_ms);
    connect(timer_, &QTimer::timeout, this, &OnlineWindowBase::tick);
}

OnlineWindowBase::~OnlineWindowBase() = default;

// Call it once, when the rows are complete: it sets the window's layout and looks up the controls
// by name.
void OnlineWindowBase::finish(QWidget* rows, std::vector<TrendLine> trend_lines)
{
    trend_lines_ = std::move(trend_lines);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 6);
    box->setSpacing(8);
    box->addWidget(rows);

    trend_ = new TrendChart(this);
    box->addWidget(trend_, 1);

    // The logger box at the left, the close button at the right.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(make_cell("chk_datalogger:Datalogger aktivieren", this, nullptr, 0, 0));
    bottom->addStretch(1);
    bottom->addWidget(make_cell("BitBtn1:Fenster schließen", this, nullptr, 0, 0));
    box->addLayout(bottom);

    // The window's one-panel status bar: the interface state.
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("stb_status"));
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setMargin(2);
    status->setAutoFillBackground(true);
    box->addWidget(status);

    // Must come after all child widgets are built, because the connections below find their
    // controls through this index. The subclass's rows have to supply BitBtn2.
    controls_.index(this);
    connect(controls_.button("BitBtn1"), &QPushButton::clicked, this, &OnlineWindowBase::close_ok);
    connect(controls_.button("BitBtn2"), &QPushButton::clicked, this, &OnlineWindowBase::reset_total);
    connect(controls_.check("chk_datalogger"), &QCheckBox::toggled, this, &OnlineWindowBase::logger_clicked);
    connect(controls_.check("chk_trend"), &QCheckBox::toggled, this, [this] { fit_size(); });
}

void OnlineWindowBase::set_interval_ms(int ms) { timer_->setInterval(ms); }

// Clears what the last run left: the timer, the last outcome, the tick, the logger and the status
// text. The window object is reused from one run to the next.
void OnlineWindowBase::prepare(const MainWindowFacts& main, const OnlineTickSettings& settings)
{
    timer_->stop();
    last_.reset();
    tick_.reset();
    tick_.emplace(session_.device(), logger_, kind_, settings);
    apply_view(online_open_view(kind_, session_.image, settings.language, main));
    // Switched off before the box is unchecked, so logger_clicked() finds both in agreement and
    // does nothing.
    logger_.switch_on(false);
    QCheckBox* logger_box = controls_.check("chk_datalogger");
    logger_box->setChecked(false);
    // A greyed logger box says why; the reset button says what it does.
    logger_box->setToolTip(logger_box->isEnabled() ? QString()
                                                   : qs(message_text(MsgId::LoggerNeedsFileHint, settings.language)));
    controls_.widget("BitBtn2")->setToolTip(qs(message_text(MsgId::TotalResetHint, settings.language)));
    controls_.set_text("stb_status", {});

    // Built after the opening view was applied, because the line names are read from the captions
    // that view may have set. Their order is the order in which tick() sends the values.
    std::vector<TrendChart::Line> lines;
    for (const TrendLine& line : trend_lines_)
        lines.push_back({controls_.text(line.caption_of).trimmed(), line.unit ? line.unit(main) : QString()});
    trend_->start(lines, settings.language, settings.decimal_separator);
    fit_size();
}

// exec() blocks in its own event loop, where the timer drives tick(). The timer is stopped however
// the window was closed.
int OnlineWindowBase::run(const MainWindowFacts& main, const OnlineTickSettings& settings)
{
    prepare(main, settings);
    timer_->start();
    const int result = exec();
    timer_->stop();
    return result;
}

// Does nothing before the first prepare(), which creates the tick.
void OnlineWindowBase::tick()
{
    if (!tick_) return;
    std::optional<OnlineTick::Outcome> out = tick_->run(isVisible(), [this](const OnlineView& v) { apply_view(v); });
    if (!out) return;  // the previous tick is still running
    // A failed append has switched the logger off.
    if (QCheckBox* box = controls_.check("chk_datalogger"); box->isChecked() != logger_.switched_on())
        box->setChecked(logger_.switched_on());
    // A tick that only counts down, or a poll without connection, adds no sample, so old values
    // from the image are not drawn as new ones.
    if (out->polled && out->connected && !trend_lines_.empty()) {
        std::vector<double> values;
        values.reserve(trend_lines_.size());
        for (const TrendLine& line : trend_lines_) values.push_back(line.value(session_.image));
        trend_->add_sample(QDateTime::currentMSecsSinceEpoch(), values);
    }
    // Stored before the announcement, so whoever reacts to it can already read this tick through
    // last_tick().
    last_ = std::move(out);
    announce_poll(this);
}

// Fields a view leaves unset keep their present state. An empty control name means the window
// itself, and an unknown name is reported on stderr and skipped while the rest still applies.
void OnlineWindowBase::apply_view(const OnlineView& view)
{
    for (const ControlView& c : view.controls) {
        QWidget* w = c.control.empty() ? this : controls_.widget(c.control);
        if (!w) {
            std::fprintf(stderr, "online window %s: no control %s\n", qPrintable(objectName()), c.control.c_str());
            continue;
        }
        if (c.text) {
            if (w == this)
                setWindowTitle(qs(*c.text));
            else
                controls_.set_text(c.control, qs(*c.text));
        }
        // Acts only when the state differs. isHidden() is used because isVisible() is false for
        // every child while the window is not yet shown, which is the case when prepare() applies
        // the opening view.
        if (c.visible && w->isHidden() == *c.visible) w->setVisible(*c.visible);
        if (c.enabled) w->setEnabled(*c.enabled);
        if (c.checked) {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(*c.checked);
        }
        // Must stay before the colours: the return to fresh restores the whole saved palette and
        // would overwrite a colour set earlier in this pass.
        if (c.stale) mark_stale(w, *c.stale);
        if (c.foreground) set_role(w, QPalette::WindowText, colour_of(*c.foreground, QPalette::WindowText));
        if (c.background) set_role(w, QPalette::Window, colour_of(*c.background, QPalette::Window));
    }
    // Moving and fitting wait until all controls are done, so the size is taken from the final
    // texts and visibility.
    for (const SharedSpot& spot : view.shared_spots) place_on_spot(spot);
    if (view.width) fit_size();
}

// Controls that share a spot share one cell of their grid; one placed
// elsewhere is moved into its anchor's cell.
void OnlineWindowBase::place_on_spot(const SharedSpot& spot)
{
    // Nothing is moved unless both controls exist and the anchor lies in a grid layout.
    QWidget* control = controls_.widget(spot.control);
    QWidget* anchor = controls_.widget(spot.anchor);
    if (!control || !anchor || !anchor->parentWidget()) return;
    auto* grid = qobject_cast<QGridLayout*>(anchor->parentWidget()->layout());
    if (!grid) return;
    const int a = grid->indexOf(anchor);
    const int c = grid->indexOf(control);
    if (a < 0) return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(a, &row, &column, &rows, &columns);
    if (c >= 0) {
        int crow = 0, ccolumn = 0, crows = 0, ccolumns = 0;
        grid->getItemPosition(c, &crow, &ccolumn, &crows, &ccolumns);
        // The same row is enough unless same_left is set. With the anchor in row 0, column 1 and
        // the control in row 0, column 3, the control moves only with same_left.
        if (crow == row && (ccolumn == column || !spot.same_left)) return;
        grid->removeWidget(control);
    }
    grid->addWidget(control, row, column, Qt::AlignLeft | Qt::AlignVCenter);
}

// The window is as wide as its visible columns and as high as its rows and
// the trend (when shown) need.
void OnlineWindowBase::fit_size()
{
    // Finds the widest caption over all aligned grids, then gives that width to every first
    // column: captions of 90 and 140 pixels make both columns 140. Hidden captions do not count,
    // so the width can shrink again.
    int caption_width = 0;
    for (QGridLayout* grid : aligned_grids_) {
        grid->setColumnMinimumWidth(0, 0);
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* item = grid->itemAtPosition(row, 0);
            if (item && item->widget() && !item->widget()->isHidden())
                caption_width = std::max(caption_width, item->widget()->sizeHint().width());
        }
    }
    for (QGridLayout* grid : aligned_grids_) grid->setColumnMinimumWidth(0, caption_width);
    // Applies the new minimum widths now; adjustSize() would otherwise work with the old layout.
    if (layout()) layout()->activate();
    adjustSize();
}

// Code that sets the box after the logger has changed also ends up here. The comparison keeps that
// from switching the logger a second time.
void OnlineWindowBase::logger_clicked(bool on)
{
    if (on != logger_.switched_on()) logger_.switch_on(on);
}

// The plant's total cannot be brought back once the unit cleared it: the
// button asks first.
void OnlineWindowBase::reset_total()
{
    if (!session_.user().confirm(session_.texts(MsgId::MsgTotalResetConfirm))) return;
    // No poll may come between the command's request and its reply.
    const bool running = timer_->isActive();
    timer_->stop();
    DeviceContext ctx = session_.device();
    // The gnx:: is needed: without it the name would mean this member function.
    gnx::reset_total(ctx);
    // Started again only if it was running, so a reset in a window that was merely prepared does
    // not begin polling.
    if (running) timer_->start();
}

// close_asked_ marks a close that is already settled, so the question is not put twice. After a
// yes, unchecking the box switches the logger off through logger_clicked() if it is still on.
bool OnlineWindowBase::may_close()
{
    if (close_asked_) return true;
    if (!confirm_close_online(logger_, session_.user(), session_.texts)) return false;
    controls_.check("chk_datalogger")->setChecked(false);
    return true;
}

// A refused question leaves the window open and polling, since the timer has not been touched.
void OnlineWindowBase::close_ok()
{
    if (may_close()) accept();
}

// The timer stops first so that no tick comes in between, and close_asked_ lets reject() pass
// without the question. The flag is cleared afterwards, so the next run asks again.
void OnlineWindowBase::end_without_question()
{
    timer_->stop();
    logger_.switch_on(false);
    controls_.check("chk_datalogger")->setChecked(false);
    close_asked_ = true;
    reject();
    close_asked_ = false;
}

// Ignoring the event keeps the window open. After a yes, the flag spares the second question that
// reject() would ask.
void OnlineWindowBase::closeEvent(QCloseEvent* event)
{
    if (!may_close()) {
        event->ignore();
        return;
    }
    close_asked_ = true;
    QDialog::closeEvent(event);  // goes through reject()
    close_asked_ = false;
}

// Escape arrives here directly, without a close event, so the question has to be asked here as
// well.
void OnlineWindowBase::reject()
{
    if (!may_close()) return;
    QDialog::reject();
}

}  // namespace gnx::gui
