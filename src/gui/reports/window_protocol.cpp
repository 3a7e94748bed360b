#include "reports/window_protocol.h"

#include <QDate>
#include <QLocale>

#include "editor/editor.h"
#include "editor/form_widgets.h"
#include "files/config_file.h"
#include "files/text_file.h"

namespace gnx::gui {

bool ControlFacts::shown(std::string_view control) const { return ui_.has(control) && ui_.shown(control); }

// A name without a control gives an empty text, just as it counts as not shown above.
std::string ControlFacts::text(std::string_view control) const
{
    return ui_.has(control) ? ui_.text(control).toStdString() : std::string();
}

QString latin_digit_date_text(const QDate& date, const QLocale& locale)
{
    const QString local = locale.toString(date, QLocale::ShortFormat);
    QString text;
    for (const QChar c : local) {
        // The file holds one byte per character: digits of other scripts
        // (Persian, Arabic, Devanagari) become Latin digits, and direction
        // marks, which have no byte, are left out.
        if (c.isDigit() && c.digitValue() >= 0) {
            text += QChar(u'0' + c.digitValue());
        } else if (c.category() != QChar::Other_Format) {
            text += c;
        }
    }
    return text;
}

QString protocol_date_text() { return latin_digit_date_text(QDate::currentDate(), QLocale()); }

std::vector<ProtocolLine> window_protocol_lines(const Editor& ed, const QString& date)
{
    // The form state as the window shows it; the tool without windows builds
    // the same state in the core.
    FormState form;
    read_form_state(ed.ui, form);
    return protocol_lines(form, ed.titles.ProtocolHeader.toStdString(), date.toStdString());
}

std::string window_protocol(const Editor& ed, const QString& date) { return protocol_text(window_protocol_lines(ed, date)); }

bool write_protocol_for(Editor& ed, const std::string& config_path)
{
    return write_text_file(protocol_path_for(config_path), window_protocol(ed, protocol_date_text()), ed.user());
}

}  // namespace gnx::gui
