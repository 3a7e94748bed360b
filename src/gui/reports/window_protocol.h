#pragma once
// The configuration protocol of what the main window shows: the core builds
// it from the controls' shown state and texts, read here by control name.
#include <QDate>
#include <QLocale>
#include <QString>
#include <string>
#include <vector>

#include "common/controls.h"
#include "reports/form_facts.h"
#include "reports/protocol.h"

namespace gnx::gui {

struct Editor;

// The form facts of a window, read from its controls when asked.
class ControlFacts : public FormFacts {
public:
    explicit ControlFacts(const Controls& ui) : ui_(ui) {}
    bool shown(std::string_view control) const override;
    std::string text(std::string_view control) const override;

private:
    const Controls& ui_;
};

// Today in the system's short date format, with Latin digits whatever the
// locale's digits (the protocol is written one byte per character).
QString protocol_date_text();
QString latin_digit_date_text(const QDate& date, const QLocale& locale);

// The protocol's lines and its text (UTF-8) for the editor as it stands.
std::vector<ProtocolLine> window_protocol_lines(const Editor& ed, const QString& date);
std::string window_protocol(const Editor& ed, const QString& date);

// Writes the protocol, one byte per character, beside the configuration
// file (its extension replaced by ".csv"). False after the reason has been
// shown; an existing protocol is then left as it was.
bool write_protocol_for(Editor& ed, const std::string& config_path);

}  // namespace gnx::gui
