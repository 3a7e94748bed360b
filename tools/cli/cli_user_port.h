#pragma once
// The person at a terminal: messages go to stderr; a question is answered by
// --yes, asked on the terminal, or refused when nobody can answer.
#include "user_port.h"

namespace gnx::cli {

class CliUserPort : public UserPort {
public:
    explicit CliUserPort(bool assume_yes) : assume_yes_(assume_yes) {}

    void show_error(std::string_view text) override;
    void show_info(std::string_view text) override;
    bool confirm(std::string_view text) override;
    void set_busy(bool) override {}
    void process_events() override {}

private:
    bool assume_yes_;
};

}  // namespace gnx::cli
