#include <ctime>
#include <iostream>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "cli/command_line.h"

namespace {

// velmora-cli writes UTF-8 bytes exactly as they are, on every platform.
void WriteUtf8AsItIs() {
#ifdef _WIN32
    // A Windows console shows the Russian sentence only with its output code page set to
    // UTF-8, and text mode would turn the calendar's CRLF line ends into CR CR LF.
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    WriteUtf8AsItIs();
    // The zone in effect comes from TZ (on Windows, from the system); everything else stays
    // in the "C" locale so that output does not depend on the user's language settings.
    tzset();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return velmora::cli::RunCommandLine(arguments, std::cout, std::cerr);
}
