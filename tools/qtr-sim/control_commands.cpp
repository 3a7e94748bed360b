#include "control_commands.h"

#include <vector>

#include "slave_session.h"
#include "unit_model.h"

namespace gnx::sim {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::optional<ControlCommand> parse_control_line(std::string_view line, std::string& error)
{
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || words[0].front() == '#') return ControlCommand{};
    const std::string_view verb = words[0];
    ControlCommand command;
    if (verb == "fault") {
        if (words.size() != 2) {
            error = "fault takes one KIND (see --help)";
            return std::nullopt;
        }
        const auto fault = parse_fault(words[1]);
        if (!fault) {
            error = "fault: unknown fault " + quoted(words[1]) + " (see --help)";
            return std::nullopt;
        }
        command.kind = ControlCommand::Kind::fault;
        command.fault = *fault;
        return command;
    }
    if (verb == "set") {
        std::string pin_text;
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
        command.kind = ControlCommand::Kind::pin;
        command.pin = *release;
        return command;
    }
    error = "unknown command " + quoted(verb) + " (known: fault, set, unset)";
    return std::nullopt;
}

ControlOutcome run_control_line(std::string_view line, UnitModel& unit, SlaveSession& session)
{
    ControlOutcome outcome;
    const auto command = parse_control_line(line, outcome.message);
    if (!command) return outcome;
    outcome.ok = true;
    switch (command->kind) {
    case ControlCommand::Kind::nothing:
        break;
    case ControlCommand::Kind::fault:
        session.set_fault(command->fault);
        outcome.message = "fault " + std::string(words_of(line)[1]);
        break;
    case ControlCommand::Kind::pin:
        apply_pin_change(unit, command->pin);
        outcome.pins_changed = true;
        outcome.message = describe(command->pin);
        break;
    }
    return outcome;
}

}  // namespace gnx::sim
