#pragma once
// The one way the core talks to a person. The GUI answers with message boxes
// and the wait cursor, the command-line tool with stderr and --yes, tests with
// a recorder.
#include <span>
#include <string_view>

namespace gnx {

class UserPort {
public:
    virtual ~UserPort() = default;
    // Modal error box with one OK button.
    virtual void show_error(std::string_view text) = 0;
    // Modal information box with one OK button.
    virtual void show_info(std::string_view text) = 0;
    // OK/Cancel question; true only for OK.
    virtual bool confirm(std::string_view text) = 0;
    // A question with answers of its own, one text each, the last one the
    // way back (cancel); the index of the answer chosen. Nobody to ask
    // takes the way back. Of two answers the first gives something up
    // (discard and go on), and the way back is the default.
    virtual int choose(std::string_view text, std::span<const std::string_view> answers)
    {
        (void)text;
        return static_cast<int>(answers.size()) - 1;
    }
    // Hourglass on (true) or off (false).
    virtual void set_busy(bool busy) = 0;
    // Let pending user-interface events run once.
    virtual void process_events() = 0;
};

// A port that says nothing and refuses every question; for callers that
// have nobody to ask.
class SilentUserPort : public UserPort {
public:
    void show_error(std::string_view) override {}
    void show_info(std::string_view) override {}
    bool confirm(std::string_view) override { return false; }
    void set_busy(bool) override {}
    void process_events() override {}
};

}  // namespace gnx
