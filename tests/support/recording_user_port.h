#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "user_port.h"

namespace gnx::test {

// Records what the core shows and answers confirmations from a script
// (OK when the script is empty unless default_answer says otherwise).
class RecordingUserPort : public UserPort {
public:
    struct Shown {
        enum Kind { error, info, question } kind;
        std::string text;
    };

    void show_error(std::string_view text) override;
    void show_info(std::string_view text) override;
    bool confirm(std::string_view text) override;
    // Recorded as a question; answered from choices (the way back, the last
    // answer, when it is empty). The answers offered are kept in offered.
    int choose(std::string_view text, std::span<const std::string_view> answers) override;
    void set_busy(bool busy) override;
    void process_events() override { ++events_processed; }

    std::vector<std::string> errors() const;
    std::vector<std::string> infos() const;
    std::vector<std::string> questions() const;

    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<int> choices;
    std::vector<std::vector<std::string>> offered;
    // Runs while a question is open (after it is recorded), as a person's
    // doing between reading and answering.
    std::function<void()> on_confirm;
    bool default_answer = true;
    int busy_depth = 0;
    int busy_calls = 0;
    int events_processed = 0;
};

}  // namespace gnx::test
