/*
 * Turns one line of text into a change of the running unit. parse_control_line() only checks the
 * words and fills a ControlCommand; run_control_line() applies it afterwards, so a refused line
 * changes neither unit nor session. Faults go to the session, everything else to the unit. The
 * outcome's message holds the reason for a refusal or an echo of what was set.
 */
#include "control_commands.h"

#include <cstdio>
#include <vector>

#include "slave_session.h"
#include "text_words.h"
#include "unit_model.h"
#include "unit_settings.h"

namespace gnx::sim {
namespace {

// "12", "4.5", "0.25": the current as it was given, without trailing zeros.
std::string current_text(double ma)
{
    char text[32];
    // Six significant digits are for the message only: 4.1234567 is told as 4.12346, while the
    // unit is given the parsed value.
    std::snprintf(text, sizeof text, "%.6g", ma);
    return text;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// No value means the line was refused and error says why. A blank line or one starting with '#' is
// accepted as a command that does nothing, and error is left alone.
std::optional<ControlCommand> parse_control_line(std::string_view line, std::string& error)
{
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || words[0].front() == '#') return ControlCommand{};
    const std::string_view verb = words[0];
    ControlCommand command;
    if (verb == "fault") {
        std::string why;
        // All words after the verb go on together, so the optional "after N" and "at REG" are left
        // to parse_fault_words(), whose reason is wrapped in the message below.
        const auto fault = parse_fault_words({words.begin() + 1, words.end()}, why);
        if (!fault) {
            error = "fault: " + why + " (fault KIND [after N] [at REG], see --help)";
            return std::nullopt;
        }
        command.kind = ControlCommand::Kind::fault;
        command.fault = *fault;
        return command;
    }
    if (verb == "watchdog" || verb == "current-input") {
        // Both verbs take exactly one value, so the count is checked once for the two, and
        // words[1] exists in either branch below.
        if (words.size() != 2) {
            error = std::string(verb) + (verb == "watchdog" ? " takes one value: watchdog MS (0 = off)"
                                                             : " takes one value: current-input MA");
            return std::nullopt;
        }
        std::string why;
        if (verb == "watchdog") {
            const auto ms = parse_watchdog_ms(words[1], why);
            if (!ms) {
                error = "watchdog: " + why;
                return std::nullopt;
            }
            command.kind = ControlCommand::Kind::watchdog;
            command.watchdog_ms = *ms;
        } else {
            const auto ma = parse_current_ma(words[1], why);
            if (!ma) {
                error = "current-input: " + why;
                return std::nullopt;
            }
            command.kind = ControlCommand::Kind::current_input;
            command.current_input_ma = *ma;
        }
        return command;
    }
    if (verb == "set") {
        std::string pin_text;
        // Both spellings end up in one form for parse_pin(): "set 1027 2" and "set 1027=2" each
        // become "1027=2". A single word without '=' is refused here.
        if (words.size() == 3) pin_text = std::string(words[1]) + "=" + std::string(words[2]);
        else if (words.size() == 2 && words[1].find('=') != std::string_view::npos) pin_text = std::string(words[1]);
        else {
            error = "set takes a register and a value: set REG VALUE";
            return std::nullopt;
        }
        std::string why;
        const auto pin = parse_pin(pin_text, why);
        if (!pin) {
            error = "set: " + why;
            return std::nullopt;
        }
        command.kind = ControlCommand::Kind::pin;
        command.pin = *pin;
        return command;
    }
    if (verb == "unset") {
        if (words.size() != 2) {
            error = "unset takes one register, or 'all'";
            return std::nullopt;
        }
        std::string why;
        const auto release = parse_release(words[1], why);
        if (!release) {
            error = "unset: " + why;
            return std::nullopt;
        }
        // A release travels as the same kind as a pin, so run_control_line() handles set and unset
        // in one case.
        command.kind = ControlCommand::Kind::pin;
        command.pin = *release;
        return command;
    }
    error = "unknown command " + quoted(verb) + " (known: fault, set, unset, watchdog, current-input)";
    return std::nullopt;
}

ControlOutcome run_control_line(std::string_view line, UnitModel& unit, SlaveSession& session)
{
    ControlOutcome outcome;
    // The parser writes its reason straight into the outcome's message; on success the cases below
    // fill it instead.
    const auto command = parse_control_line(line, outcome.message);
    if (!command) return outcome;
    // Set once the line has parsed. None of the cases below takes it back, so ok means accepted.
    outcome.ok = true;
    switch (command->kind) {
    // A blank or comment line ends as ok with an empty message, so there is nothing to echo.
    case ControlCommand::Kind::nothing:
        break;
    case ControlCommand::Kind::fault:
        session.set_fault(command->fault);
        outcome.message = "fault " + fault_text(command->fault);
        break;
    case ControlCommand::Kind::watchdog:
        unit.set_output_watchdog_ms(command->watchdog_ms);
        outcome.message = "watchdog " + std::to_string(command->watchdog_ms);
        break;
    case ControlCommand::Kind::current_input:
        unit.set_current_input_ma(command->current_input_ma);
        outcome.message = "current-input " + current_text(command->current_input_ma);
        break;
    case ControlCommand::Kind::pin:
        apply_pin_change(unit, command->pin);
        // The one case that raises this flag, so a caller can tell pin changes, releases included,
        // from the other commands.
        outcome.pins_changed = true;
        outcome.message = describe(command->pin);
        break;
    }
    return outcome;
}

}  // namespace gnx::sim
