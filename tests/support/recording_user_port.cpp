/*
 * Appends each message and question to shown in call order, and the three list functions filter
 * that one log by kind. Questions are answered from the front of a script, one entry per call,
 * with a fallback once the script is used up.
 */
#include "recording_user_port.h"

namespace gnx::test {

void RecordingUserPort::show_error(std::string_view text) { shown.push_back({Shown::error, std::string(text)}); }

void RecordingUserPort::show_info(std::string_view text) { shown.push_back({Shown::info, std::string(text)}); }

bool RecordingUserPort::confirm(std::string_view text)
{
    shown.push_back({Shown::question, std::string(text)});
    // Runs before the script is looked at, so the callback can still add the answer to this very
    // question.
    if (on_confirm) on_confirm();
    if (answers.empty()) return default_answer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

int RecordingUserPort::choose(std::string_view text, std::span<const std::string_view> answers)
{
    shown.push_back({Shown::question, std::string(text)});
    offered.emplace_back(answers.begin(), answers.end());
    if (on_confirm) on_confirm();
    // The fallback is the index of the last answer, for instance 2 when three are offered.
    if (choices.empty()) return static_cast<int>(answers.size()) - 1;
    const int choice = choices.front();
    choices.pop_front();
    return choice;
}

void RecordingUserPort::set_busy(bool busy)
{
    // Counts both directions: a balanced pair of calls leaves busy_depth at 0 but adds 2 here.
    ++busy_calls;
    busy_depth += busy ? 1 : -1;
}

namespace {
std::vector<std::string> of_kind(const std::vector<RecordingUserPort::Shown>& shown, RecordingUserPort::Shown::Kind k)
{
    std::vector<std::string> out;
    for (const auto& s : shown)
        if (s.kind == k) out.push_back(s.text);
    return out;
}
}  // namespace

std::vector<std::string> RecordingUserPort::errors() const { return of_kind(shown, Shown::error); }
std::vector<std::string> RecordingUserPort::infos() const { return of_kind(shown, Shown::info); }
std::vector<std::string> RecordingUserPort::questions() const { return of_kind(shown, Shown::question); }

}  // namespace gnx::test
