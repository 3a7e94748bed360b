#pragma once
// Whether the tool's input or its messages are a terminal a person sees.
namespace gnx::cli {

bool stdin_is_terminal();
bool stderr_is_terminal();

}  // namespace gnx::cli
