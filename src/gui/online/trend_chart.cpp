#include "online/trend_chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/scope_chart_view.h"

namespace gnx::gui {
namespace {

// Texts by LanguageIndex (German, English, French).
struct TrendText {
    const char* text[3];
};
const TrendText toggle_caption{{"Verlauf", "Trend", "Tendance"}};
const TrendText span_all{{"alles", "all", "tout"}};
const TrendText pause_caption{{"Pause", "Pause", "Pause"}};
const TrendText resume_caption{{"Weiter", "Resume", "Reprendre"}};
const TrendText reset_caption{{"Zur\u00fccksetzen", "Reset", "R\u00e9initialiser"}};
const TrendText png_caption{{"PNG...", "PNG...", "PNG..."}};
const TrendText csv_caption{{"CSV...", "CSV...", "CSV..."}};
const TrendText hint{{"Mausrad: Zoom, Ziehen: verschieben (h\u00e4lt an), Doppelklick/Zur\u00fccksetzen: Zeitspanne, Legende: Linie ein/aus",
                      "Wheel: zoom, drag: pan (pauses), double-click/Reset: the span, legend: line on/off",
                      "Molette : zoom, glisser : d\u00e9placer (pause), double-clic/R\u00e9initialiser : la dur\u00e9e, l\u00e9gende : courbe oui/non"}};
const TrendText not_saved{{"Nicht gespeichert: %1", "Not saved: %1", "Non enregistr\u00e9 : %1"}};

QString text_of(const TrendText& t, Language language)
{
    const int l = static_cast<int>(language);
    return QString::fromUtf8(t.text[valid_language_index(l) ? l : 0]);
}

// A chart view of a modest preferred size: the panels above decide the
// window's width, the trend takes what it gets.
class TrendView : public ScopeChartView {
public:
    using ScopeChartView::ScopeChartView;
    QSize sizeHint() const override { return {360, 230}; }
    QSize minimumSizeHint() const override { return {240, 170}; }
};

// Buttons as small as their text: the trend's head row must not widen the window.
QToolButton* small_button(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

TrendChart::TrendChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trend"));
    toggle_ = new QCheckBox(this);
    toggle_->setObjectName(QStringLiteral("chk_trend"));
    toggle_->setChecked(true);
    span_box_ = new QComboBox(this);
    span_box_->setObjectName(QStringLiteral("cmb_trend_span"));
    span_box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pause_ = small_button("cmd_trend_pause", this);
    pause_->setCheckable(true);
    reset_ = small_button("cmd_trend_reset", this);
    png_ = small_button("cmd_trend_png", this);
    csv_ = small_button("cmd_trend_csv", this);

    view_ = new TrendView(this);
    view_->setObjectName(QStringLiteral("chv_trend"));
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    view_->set_point_limit(static_cast<std::size_t>(ring_points));
    view_->set_span(spans_ms[default_span]);
    view_->set_following(true);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(4);
    head->addWidget(toggle_);
    head->addWidget(span_box_);
    head->addStretch(1);
    for (QToolButton* button : {pause_, reset_, png_, csv_}) head->addWidget(button);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addLayout(head);
    box->addWidget(view_, 1);
    set_texts();

    connect(toggle_, &QCheckBox::toggled, this, [this](bool shown) { set_collapsed(!shown); });
    connect(span_box_, &QComboBox::activated, this, [this](int index) { set_span_index(index); });
    connect(pause_, &QToolButton::toggled, this, [this](bool paused) { set_paused(paused); });
    connect(reset_, &QToolButton::clicked, this, [this] { reset_view(); });
    connect(png_, &QToolButton::clicked, this, [this] { ask_png(); });
    connect(csv_, &QToolButton::clicked, this, [this] { ask_csv(); });
    // The user's zoom or pan pauses the trend; the button says so.
    connect(view_, &ScopeChartView::following_changed, this, [this](bool following) {
        if (pause_->isChecked() == following) pause_->setChecked(!following);
        pause_->setText(text_of(following ? pause_caption : resume_caption, language_));
    });
}

TrendChart::~TrendChart() = default;

void TrendChart::set_texts()
{
    toggle_->setText(text_of(toggle_caption, language_));
    span_box_->clear();
    for (const char* item : {"1 min", "5 min", "15 min"}) span_box_->addItem(QString::fromLatin1(item));
    span_box_->addItem(text_of(span_all, language_));
    span_box_->setCurrentIndex(span_index_);
    pause_->setText(text_of(view_->following() ? pause_caption : resume_caption, language_));
    reset_->setText(text_of(reset_caption, language_));
    png_->setText(text_of(png_caption, language_));
    csv_->setText(text_of(csv_caption, language_));
    view_->setToolTip(text_of(hint, language_));
}

void TrendChart::start(const std::vector<Line>& lines, Language language, char decimal_separator)
{
    language_ = language;
    decimal_separator_ = decimal_separator;
    std::vector<ScopeChartView::Line> view_lines;
    for (const Line& line : lines) view_lines.push_back({line.name, line.unit});
    view_->set_lines(view_lines);
    any_sample_ = false;
    newest_ = 0;
    set_texts();
    view_->set_following(true);
    view_->set_span(spans_ms[span_index_]);
}

void TrendChart::add_sample(qint64 ms, std::span<const double> values)
{
    // A clock set back starts the lines afresh.
    if (any_sample_ && ms < newest_) view_->clear_points();
    any_sample_ = true;
    newest_ = ms;
    const int n = std::min(static_cast<int>(values.size()), view_->line_count());
    for (int i = 0; i < n; ++i) view_->append(i, ms, values[static_cast<std::size_t>(i)]);
}

void TrendChart::set_collapsed(bool collapsed)
{
    collapsed_ = collapsed;
    view_->setVisible(!collapsed);
    for (QWidget* w : std::initializer_list<QWidget*>{span_box_, pause_, reset_, png_, csv_}) w->setVisible(!collapsed);
    view_->set_drawing(!collapsed);
    // The window around can fit itself to the new height at once.
    layout()->invalidate();
    updateGeometry();
    if (toggle_->isChecked() == collapsed) toggle_->setChecked(!collapsed);
}

void TrendChart::select_line(int index)
{
    if (index < 0 || index >= line_count()) return;
    for (int i = 0; i < line_count(); ++i) view_->set_line_visible(i, i == index);
}

int TrendChart::selected_line() const
{
    for (int i = 0; i < line_count(); ++i)
        if (view_->line_visible(i)) return i;
    return 0;
}

void TrendChart::set_span_index(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(spans_ms))) return;
    span_index_ = index;
    if (span_box_->currentIndex() != index) span_box_->setCurrentIndex(index);
    view_->set_span(spans_ms[index]);
}

void TrendChart::set_paused(bool paused)
{
    view_->set_following(!paused);
    if (pause_->isChecked() != paused) pause_->setChecked(paused);
}

bool TrendChart::paused() const { return !view_->following(); }

void TrendChart::reset_view()
{
    set_paused(false);
    view_->home();
}

int TrendChart::line_count() const { return view_->line_count(); }
int TrendChart::point_count(int line) const { return static_cast<int>(view_->point_count(line)); }
int TrendChart::plotted_count(int line) const { return view_->drawn_count(line); }
qint64 TrendChart::time_from() const { return view_->time_from(); }
qint64 TrendChart::time_to() const { return view_->time_to(); }
QStringList TrendChart::time_labels() const { return view_->time_labels(); }
double TrendChart::value_from() const { return view_->value_from(selected_line()); }
double TrendChart::value_to() const { return view_->value_to(selected_line()); }
int TrendChart::value_range_changes() const { return view_->value_range_changes(); }

std::optional<QString> TrendChart::export_png(const QString& path) { return view_->export_png(path); }

QString TrendChart::csv_text() const
{
    return view_->csv_text(static_cast<int>(language_), decimal_separator_, text_of(toggle_caption, language_));
}

std::optional<QString> TrendChart::export_csv(const QString& path) const
{
    return view_->export_csv(path, static_cast<int>(language_), decimal_separator_, text_of(toggle_caption, language_));
}

void TrendChart::ask_png()
{
    QString path = QFileDialog::getSaveFileName(this, text_of(toggle_caption, language_), QString(), "PNG (*.png)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".png";
    if (const auto error = export_png(path))
        QMessageBox::warning(this, text_of(toggle_caption, language_), text_of(not_saved, language_).arg(*error));
}

void TrendChart::ask_csv()
{
    QString path = QFileDialog::getSaveFileName(this, text_of(toggle_caption, language_), QString(), "CSV (*.csv)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".csv";
    if (const auto error = export_csv(path))
        QMessageBox::warning(this, text_of(toggle_caption, language_), text_of(not_saved, language_).arg(*error));
}

}  // namespace gnx::gui
