#pragma once

// How the tests see an SVG picture as a real renderer draws it: librsvg's rsvg-convert, its
// PNG turned into raw pixels by ImageMagick.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora::cli::testing {

inline bool SvgRendererInstalled() {
    return std::system("command -v rsvg-convert >/dev/null && command -v convert >/dev/null") == 0;
}

// The picture's pixels as RGBA bytes, rendered at `side` by `side`; empty where the renderer
// cannot be run.
inline std::vector<unsigned char> RenderedSvg(const std::string& svg, int side) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("velmora-disc-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << svg;
    const std::string command = "rsvg-convert -w " + std::to_string(side) + " -h " +
                                std::to_string(side) + " '" + file.string() +
                                "' | convert png:- -depth 8 rgba:- 2>/dev/null";
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4);
    FILE* pipe = ::popen(command.c_str(), "r");
    const std::size_t read =
        pipe != nullptr ? std::fread(pixels.data(), 1, pixels.size(), pipe) : 0;
    if (pipe != nullptr) {
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    return read == pixels.size() ? pixels : std::vector<unsigned char>();
}

}  // namespace velmora::cli::testing
