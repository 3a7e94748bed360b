/*
 * Reads data-logger day files into one data set, lists their column names with check boxes and
 * draws the checked columns over time. Opening files replaces the data and the list, then plots,
 * shows the whole range and rewrites the status line; a click on a check box just plots again and
 * keeps the zoom. The column list itself holds the choice, so plotting reads it back from there,
 * and filling_ holds plotting off while code changes the list. The functions at the end open this
 * viewer from the main window or run it from the command line, where it can also write a PNG and
 * end.
 */
#include "online/log_viewer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "common/scope_chart_view.h"
#include "texts/messages.h"

namespace gnx::gui {
namespace {

// The viewer's texts by LanguageIndex (German, English, French).
struct ViewerText {
    // The order must follow the numeric values of Language, because tr3 uses them as the index.
    const char* text[3];
};
const ViewerText title{{"Datenlogger-Datei ansehen", "View data-logger file", "Afficher le fichier de l\u00b4enregistreur"}};
const ViewerText open_caption{{"Dateien \u00f6ffnen...", "Open files...", "Ouvrir des fichiers..."}};
const ViewerText reset_caption{{"Alles zeigen", "Show all", "Tout afficher"}};
const ViewerText png_caption{{"Als PNG speichern...", "Save as PNG...", "Enregistrer en PNG..."}};
const ViewerText columns_caption{{"Spalten", "Columns", "Colonnes"}};
// update_status fills the four places by number: files, records, runs, skipped lines. A
// translation may put them in another order but must keep all four.
const ViewerText status_format{{"%1 Datei(en), %2 Datens\u00e4tze in %3 L\u00e4ufen, %4 besch\u00e4digte Zeilen \u00fcbersprungen",
                                "%1 file(s), %2 records in %3 runs, %4 damaged lines skipped",
                                "%1 fichier(s), %2 enregistrements en %3 s\u00e9ries, %4 lignes endommag\u00e9es ignor\u00e9es"}};
// The place takes the path and, in brackets after it, the reason.
const ViewerText unreadable_format{{"nicht lesbar: %1", "not readable: %1", "illisible : %1"}};
const ViewerText missing_text{{"nicht gefunden", "not found", "introuvable"}};
const ViewerText too_large_text{{"keine Datei oder zu gro\u00df", "not a file or too large", "pas un fichier ou trop grand"}};
const ViewerText hint{{"Mausrad: Zoom, Ziehen: verschieben, Doppelklick: alles zeigen, Legende: Linie ein/aus",
                       "Wheel: zoom, drag: pan, double-click: show all, legend: line on/off",
                       "Molette : zoom, glisser : d\u00e9placer, double-clic : tout afficher, l\u00e9gende : courbe oui/non"}};
const ViewerText png_failed{{"PNG nicht gespeichert: %1", "PNG not saved: %1", "PNG non enregistr\u00e9 : %1"}};

// The columns shown first: the measured value in either header language.
const char* const first_columns[] = {"Messwert", "Measured value"};

// A language value outside 0 to 2 gets the first text, German, instead of reading past the array.
QString tr3(const ViewerText& t, Language language)
{
    const int l = static_cast<int>(language);
    return QString::fromUtf8(t.text[l >= 0 && l < 3 ? l : 0]);
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent; the parent then owns it without
// embedding it.
LogViewer::LogViewer(Language language, char decimal_separator, QWidget* parent)
    : QWidget(parent, Qt::Window), language_(language), decimal_separator_(decimal_separator)
{
    setObjectName(QStringLiteral("TLog_Viewer"));
    setWindowTitle(tr3(title, language_));
    open_ = new QPushButton(tr3(open_caption, language_), this);
    open_->setObjectName(QStringLiteral("cmd_view_open"));
    reset_ = new QPushButton(tr3(reset_caption, language_), this);
    reset_->setObjectName(QStringLiteral("cmd_view_reset"));
    png_ = new QPushButton(tr3(png_caption, language_), this);
    png_->setObjectName(QStringLiteral("cmd_view_png"));
    auto* columns_label = new QLabel(tr3(columns_caption, language_), this);
    columns_ = new QListWidget(this);
    columns_->setObjectName(QStringLiteral("lst_view_columns"));
    columns_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    columns_->setMaximumWidth(220);
    chart_ = new ScopeChartView(this);
    chart_->setObjectName(QStringLiteral("chv_view_log"));
    chart_->set_time_base(ScopeChartView::TimeBase::calendar);
    chart_->setToolTip(tr3(hint, language_));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbl_view_status"));
    status_->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open_);
    buttons->addWidget(reset_);
    buttons->addWidget(png_);
    buttons->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(columns_label);
    side->addWidget(columns_, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(side);
    middle->addWidget(chart_, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(buttons);
    box->addLayout(middle, 1);
    box->addWidget(status_);

    connect(open_, &QPushButton::clicked, this, [this] { ask_files(); });
    connect(reset_, &QPushButton::clicked, this, [this] { chart_->home(); });
    connect(png_, &QPushButton::clicked, this, [this] { ask_png(); });
    // Qt sends itemChanged for changes made by code too, such as setFlags and setCheckState.
    // Without the filling_ test, filling a list of 20 columns would plot over and over from a
    // half-built list.
    connect(columns_, &QListWidget::itemChanged, this, [this] {
        if (!filling_) plot();
    });
    resize(1100, 650);
    // Shows zero counts until files are opened.
    update_status();
}

LogViewer::~LogViewer() = default;

void LogViewer::open_files(const QStringList& paths)
{
    // Must be read before the list is cleared below. Columns that the new files also have then
    // stay chosen, by name.
    const QStringList kept = chosen_columns();
    paths_ = paths;
    std::vector<std::string> names;
    // Relative paths are resolved against the working directory here, before the reader gets them.
    for (const QString& path : paths) names.push_back(QFileInfo(path).absoluteFilePath().toStdString());
    data_ = read_day_files(names, decimal_separator_);
    filling_ = true;
    columns_->clear();
    for (const std::string& name : data_.column_names()) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), columns_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(kept.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Reached with nothing checked when no column was chosen before or none of the chosen names is
    // in the new files. The German header is tried before the English one and the first match ends
    // the search, so at most one column is checked here.
    if (chosen_columns().isEmpty()) {
        for (const char* first : first_columns) {
            const auto found = columns_->findItems(QString::fromUtf8(first), Qt::MatchExactly);
            if (found.isEmpty()) continue;
            found.front()->setCheckState(Qt::Checked);
            break;
        }
    }
    // Files without a measured value still show a curve: their first column. With no columns at
    // all the plot stays empty.
    if (chosen_columns().isEmpty() && columns_->count() > 0) columns_->item(0)->setCheckState(Qt::Checked);
    filling_ = false;
    // The order matters: plot() puts the old time range back, and home() then replaces it with one
    // that fits the new data.
    plot();
    chart_->home();
    update_status();
}

// Unknown names do not stop the call: the known ones are checked and plotted all the same. An
// empty list unchecks everything and leaves the plot without lines.
QStringList LogViewer::choose_columns(const QStringList& names)
{
    QStringList unknown;
    for (const QString& name : names)
        if (columns_->findItems(name, Qt::MatchExactly).isEmpty()) unknown << name;
    // Holds back the plot that each changed check box would start; one plot follows when all are
    // set.
    filling_ = true;
    for (int i = 0; i < columns_->count(); ++i)
        columns_->item(i)->setCheckState(names.contains(columns_->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    plot();
    chart_->home();
    return unknown;
}

// The names come in list order, not in the order they were clicked; plot() numbers its lines by
// it.
QStringList LogViewer::chosen_columns() const
{
    QStringList chosen;
    for (int i = 0; i < columns_->count(); ++i)
        if (columns_->item(i)->checkState() == Qt::Checked) chosen << columns_->item(i)->text();
    return chosen;
}

QStringList LogViewer::column_names() const
{
    QStringList names;
    for (int i = 0; i < columns_->count(); ++i) names << columns_->item(i)->text();
    return names;
}

// Every chosen column is a line; each run gives it its segments, broken
// where a record holds no number for it.
void LogViewer::plot()
{
    const QStringList chosen = chosen_columns();
    std::vector<ScopeChartView::Line> lines;
    for (const QString& name : chosen) lines.push_back({name, {}});
    // Read before the lines are replaced and set again at the end, so that checking a column does
    // not lose the user's zoom.
    const qint64 from = chart_->time_from();
    const qint64 to = chart_->time_to();
    chart_->set_lines(lines);
    // The index l is also the chart's line number, since the lines were built from the same list
    // in the same order.
    for (int l = 0; l < chosen.size(); ++l) {
        const std::string name = chosen[l].toStdString();
        for (const DayRun& run : data_.runs) {
            // Files with different headers can be shown together: a run that lacks the column adds
            // nothing to this line.
            const auto column = run.column(name);
            if (!column) continue;
            const std::vector<double>& values = run.columns[*column];
            std::vector<QPointF> segment;
            // A NaN ends the segment, so the gap stays visible instead of being bridged. Values
            // 1.0, 1.2, NaN, 1.4 give the segments (1.0, 1.2) and (1.4). A NaN at the start, or
            // two in a row, hands over an empty segment.
            for (std::size_t r = 0; r < values.size(); ++r) {
                if (std::isnan(values[r])) {
                    chart_->add_segment(l, std::move(segment));
                    // A moved-from vector has no defined content, so it is set to empty before the
                    // next points go in.
                    segment = {};
                    continue;
                }
                // Times and column values are parallel: index r is the same record in both, so a
                // run needs a time for every value.
                segment.emplace_back(static_cast<qreal>(run.times[r]), values[r]);
            }
            // The points after the last gap; empty when the column ends with a NaN.
            chart_->add_segment(l, std::move(segment));
        }
    }
    chart_->set_time_range(from, to);
}

void LogViewer::update_status()
{
    // The first number counts the files asked for, including those that could not be read. Numbers
    // are written in the locale's way, so 12345 may read 12.345.
    QString text = tr3(status_format, language_)
                       .arg(QLocale().toString(static_cast<qlonglong>(paths_.size())),
                            QLocale().toString(static_cast<qulonglong>(data_.records)),
                            QLocale().toString(static_cast<qulonglong>(data_.runs.size())),
                            QLocale().toString(static_cast<qulonglong>(data_.skipped_lines)));
    // Adds a line for each failed file. Two reasons have translated texts; any other shows the
    // system's own message, whatever the viewer's language.
    for (const DayFileFailure& failure : data_.failed) {
        const QString reason = failure.reason == DayFileFailure::missing     ? tr3(missing_text, language_)
                               : failure.reason == DayFileFailure::too_large ? tr3(too_large_text, language_)
                                                                             : QString::fromStdString(failure.system_text);
        text += "\n" + tr3(unreadable_format, language_).arg(QString::fromStdString(failure.path) + " (" + reason + ")");
    }
    status_->setText(text);
}

QString LogViewer::status_text() const { return status_->text(); }

// An empty result means the picture was written.
std::optional<QString> LogViewer::export_png(const QString& path) { return chart_->export_png(path); }

// A cancelled dialog gives an empty list, which leaves the files shown now in place.
void LogViewer::ask_files()
{
    const QString filter = QString::fromStdString(std::string(message_text(MsgId::LogFileDesc, language_))) + " (*.csv);;* (*)";
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr3(title, language_), QString(), filter);
    if (!paths.isEmpty()) open_files(paths);
}

void LogViewer::ask_png()
{
    QString path = QFileDialog::getSaveFileName(this, tr3(png_caption, language_), QString(), "PNG (*.png)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".png";
    if (const auto error = export_png(path)) QMessageBox::warning(this, tr3(title, language_), tr3(png_failed, language_).arg(*error));
}

// The viewer deletes itself when its window closes, so the returned pointer holds only until then
// and the caller must not delete it.
LogViewer* show_log_viewer(QWidget* parent, Language language, char decimal_separator, const QStringList& paths)
{
    auto* viewer = new LogViewer(language, decimal_separator, parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    if (!paths.isEmpty()) viewer->open_files(paths);
    return viewer;
}

}  // namespace gnx::gui

namespace gnx::gui {

// A decimal point other than a comma counts as a dot, so the result is one of these two
// characters.
char locale_decimal_separator() { return QLocale().decimalPoint() == "," ? ',' : '.'; }

// Needs an existing QApplication, since both branches create widgets.
int run_log_viewer(const LogViewerRun& run)
{
    if (run.png.isEmpty()) {
        LogViewer viewer(run.language, run.decimal_separator);
        viewer.show();
        viewer.open_files(run.files);
        // The names not found are dropped here without a message, while the PNG branch below
        // treats them as an error.
        if (!run.columns.isEmpty()) viewer.choose_columns(run.columns);
        return QApplication::exec();
    }
    LogViewer viewer(run.language, run.decimal_separator);
    // This is the size of the whole window; the chart gets what the buttons, the column list and
    // the status line leave.
    viewer.resize(1366, 768);
    viewer.show();
    viewer.open_files(run.files);
    const auto fail = [](const QString& reason) {
        std::fprintf(stderr, "granexcfg: %s\n", reason.toLocal8Bit().constData());
        return 1;
    };
    // An unreadable file is reported but does not end the run by itself: with one of three
    // missing, the other two are still drawn. The run fails when no file gave any records.
    for (const DayFileFailure& failure : viewer.data().failed)
        std::fprintf(stderr, "granexcfg: %s: %s\n", failure.path.c_str(),
                     failure.reason == DayFileFailure::missing     ? "not found"
                     : failure.reason == DayFileFailure::too_large ? "not a file or too large"
                                                                   : failure.system_text.c_str());
    if (viewer.data().runs.empty()) return fail(QStringLiteral("no records in the files given"));
    // Checked before the export, so a misspelt column leaves no picture behind that lacks a curve.
    if (!run.columns.isEmpty()) {
        const QStringList unknown = viewer.choose_columns(run.columns);
        if (!unknown.isEmpty()) return fail(QStringLiteral("no such column: ") + unknown.join(", "));
    }
    // Lets the pending layout and resize events through first, so that the range and the picture
    // are made for the chart's final size.
    QApplication::processEvents();
    viewer.chart()->home();
    if (const auto error = viewer.export_png(QFileInfo(run.png).absoluteFilePath()))
        return fail(QStringLiteral("picture not written: ") + *error);
    return 0;
}

}  // namespace gnx::gui
