/*
 * Takes the arguments from the wide command line and turns them into UTF-8, since argv carries
 * them in a narrow code page.
 */
#include <windows.h>
#include <shellapi.h>

#include "arguments.h"

namespace gnx::cli {
namespace {

std::string utf8(const wchar_t* text)
{
    // The count includes the closing zero: "abc" gives n = 4 and a string of 3.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

std::vector<std::string> program_arguments(int argc, char** argv)
{
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Falls back to argv when the split fails.
    if (wide == nullptr) return {argv + 1, argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(utf8(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace gnx::cli
