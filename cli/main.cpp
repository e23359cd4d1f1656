#include <ctime>
#include <iostream>
#include <string_view>
#include <vector>

#include "command_line.h"

int main(int argc, char* argv[]) {
    // The zone in effect comes from TZ; everything else stays in the "C" locale so that
    // output does not depend on the user's language settings.
    tzset();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return velmora::cli::RunCommandLine(arguments, std::cout, std::cerr);
}
