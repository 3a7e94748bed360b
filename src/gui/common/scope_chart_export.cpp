// The scope chart's exports: the chart as shown to PNG, the shown lines'
// points within the time axis to CSV in the data logger's layout.
#include "common/scope_chart_view.h"

#include <QBuffer>
#include <QDateTime>
#include <QPixmap>
#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "files/atomic_file_writer.h"

namespace gnx::gui {
namespace {

// The shortest text that reads back as the same double, with the given separator.
QString exact_number(double value, char decimal_separator)
{
    // The shortest form of a double takes at most 24 characters, so the buffer suffices.
    // std::to_chars ignores the locale and writes a point, which is then exchanged: 0.5 becomes
    // "0,5" with a comma.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), '.', decimal_separator);
    return QString::fromStdString(text);
}

}  // namespace

std::optional<QString> ScopeChartView::export_png(const QString& path)
{
    // The picture is the widget as it stands, a visible cursor included. It is encoded in memory
    // first, so a failed encoding returns before the file is touched.
    const QPixmap picture = grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) return path + ": PNG";
    if (const auto error = write_file_atomically(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return QString::fromStdString(*error);
    return std::nullopt;
}

// Takes the stored points, not those thinned for drawing. Semicolons in titles and caption become
// commas, since they would otherwise open extra columns. The caption heads a last column that
// stays empty in the rows.
QString ScopeChartView::csv_text(int language, char decimal_separator, const QString& caption) const
{
    std::vector<int> shown;
    for (int i = 0; i < line_count(); ++i)
        if (line_visible(i)) shown.push_back(i);
    QString text = language == 0 ? QStringLiteral("Datum;Uhrzeit;") : QStringLiteral("Date;Time;");
    for (const int i : shown) text += line_title(i).replace(';', ',') + ';';
    text += QString(caption).replace(';', ',') + "\r\n";
    // Keyed by time, so the rows come out in ascending order and lines with a point at the same
    // millisecond share one. With A at 1000 and 2000 and B only at 2000, the first row has an
    // empty cell for B. Of two points of one line in the same millisecond, the later one read
    // stays.
    std::map<qint64, std::vector<std::optional<double>>> rows;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        for (const auto& segment : lines_[static_cast<std::size_t>(shown[k])].segments) {
            for (const QPointF& p : segment) {
                const auto ms = static_cast<qint64>(p.x());
                if (ms < from_ || ms > to_) continue;
                auto& row = rows[ms];
                row.resize(shown.size());
                row[k] = p.y();
            }
        }
    }
    for (const auto& [ms, values] : rows) {
        // Epoch times are written in local time; others are formatted as UTC, so that no zone
        // offset shifts them and 0 reads 00:00:00.000.
        const QDateTime at = base_ == TimeBase::epoch ? QDateTime::fromMSecsSinceEpoch(ms) : QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        text += at.toString(QStringLiteral("dd.MM.yyyy;hh:mm:ss.zzz;"));
        for (const auto& value : values) text += (value ? exact_number(*value, decimal_separator) : QString()) + ';';
        text += "\r\n";
    }
    return text;
}

std::optional<QString> ScopeChartView::export_csv(const QString& path, int language, char decimal_separator,
                                                  const QString& caption) const
{
    // The file is written in Latin-1, one byte per character. As with the PNG, an empty result
    // means success and a text is the error.
    const QByteArray bytes = csv_text(language, decimal_separator, caption).toLatin1();
    if (const auto error = write_file_atomically(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return QString::fromStdString(*error);
    return std::nullopt;
}

}  // namespace gnx::gui
