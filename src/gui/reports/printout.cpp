#include "reports/printout.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "editor/editor.h"
#include "editor/entry.h"
#include "files/atomic_file_writer.h"
#include "reports/window_protocol.h"
#include "texts/printout_texts.h"

namespace gnx::gui {
namespace {

// The page in 1/600 inch: every text starts at x = 300; the title's top is
// at y = 180, body line n at y = 200 + 90 n.
constexpr double layout_dpi = 600.0;
constexpr double text_x = 300;
constexpr double title_y = 180;
constexpr double body_y = 200;
constexpr double line_pitch = 90;

// The style hint and the fixed pitch steer the choice to another monospaced font where Courier New
// is missing. Binding the font to the device makes its 10 points resolve at the device's
// resolution, not the screen's.
QFont printout_font(QPaintDevice* device)
{
    QFont font("Courier New", 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return QFont(font, device);
}

PrintoutTexts texts_of(const Editor& ed)
{
    return printout_texts(valid_language_index(ed.LanguageIndex) ? static_cast<Language>(ed.LanguageIndex)
                                                                 : Language::german);
}

// A4 portrait; the layout's own x and y are the margins.
QPageLayout page_layout() { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)); }

}  // namespace

bool draw_printout(QPagedPaintDevice& device, const PrintoutText& text)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Device dots per layout unit, used for x as well as y. At 1200 dpi it is 2, so text_x = 300
    // becomes 600 dots, half an inch.
    const double scale = device.logicalDpiY() / layout_dpi;
    QFont font = printout_font(&device);
    const double page_bottom = device.height();

    // An empty line draws nothing, but the loop below still counts it, so it keeps its row as a
    // gap. drawText places the baseline; adding the ascent makes y the top of the text.
    auto draw = [&](double y, const std::string& line, bool bold, bool underline) {
        if (line.empty()) return;
        font.setBold(bold);
        font.setUnderline(underline);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &device);
        painter.drawText(QPointF(text_x * scale, y * scale + metrics.ascent()), QString::fromStdString(line));
    };
    // Measured before the first draw switches the font to bold and underlined, so this is the
    // height of the plain face.
    const double line_height = QFontMetricsF(font, &device).height();

    draw(title_y, text.title, true, true);
    int n = 1;
    for (const PrintLine& line : text.body) {
        double y = body_y + line_pitch * n;
        // The test uses the bottom of the text, so a line that would fit only in part moves on
        // whole. Both sides are in device dots. Row 1 lies at 200 + 90 = 290 units, and y has to
        // be worked out again after the break because the old one belongs to the full page. The
        // title is not repeated.
        if (y * scale + line_height > page_bottom) {
            // The rest continues on the next page, from the first line's place.
            device.newPage();
            n = 1;
            y = body_y + line_pitch * n;
        }
        draw(y, line.text, line.bold, false);
        ++n;
    }
    return painter.end();
}

PrintoutText window_printout(const Editor& ed) { return printout_text(window_protocol_lines(ed, protocol_date_text())); }

bool save_printout_pdf(Editor& ed, const QString& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(ed.titles.ProtocolTitle);
        pdf.setCreator(ed.titles.application);
        pdf.setResolution(1200);
        pdf.setPageLayout(page_layout());
        if (!draw_printout(pdf, window_printout(ed))) {
            ed.user().show_error(std::string(texts_of(ed).printer_failed) + " " + path.toStdString());
            return false;
        }
    }
    const QByteArray& bytes = buffer.data();
    const std::string file = path.isEmpty() ? std::string() : QFileInfo(path).absoluteFilePath().toStdString();
    if (const auto error = write_file_atomically(file,
                                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        ed.user().show_error(*error);
        return false;
    }
    return true;
}

void cmd_printClick(Editor& ed, QWidget* parent)
{
    commit_form(ed);
    const PrintoutText text = window_printout(ed);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ed.titles.ProtocolTitle);
    printer.setPageLayout(page_layout());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(ed.titles.ProtocolTitle);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) {
        if (!draw_printout(*p, text)) ed.user().show_error(std::string(texts_of(ed).printer_failed) + " " + p->printerName().toStdString());
    });
    if (auto* bar = preview.findChild<QToolBar*>()) {
        const PrintoutTexts t = texts_of(ed);
        QAction* pdf = bar->addAction(QString::fromUtf8(t.save_pdf.data(), static_cast<qsizetype>(t.save_pdf.size())));
        pdf->setObjectName("act_save_pdf");
        QObject::connect(pdf, &QAction::triggered, &preview, [&ed, t] {
            // The configuration's own name, as .pdf, when it came from or went to a file.
            const QString name = ed.config_file.isEmpty() ? QString() : QFileInfo(ed.config_file).completeBaseName() + ".pdf";
            const QString path = ed.files.choose_save_path(name, QDir::currentPath(), qs(t.pdf_file_desc), ed.titles.ProtocolTitle, "pdf");
            if (!path.isEmpty()) save_printout_pdf(ed, path);
        });
    }
    preview.exec();
}

}  // namespace gnx::gui
