#include "cli/printable.h"

#include <gtest/gtest.h>

namespace velmora::cli {
namespace {

TEST(Printable, EscapesControlAndNonAsciiBytesAndShortensLongArguments) {
    EXPECT_EQ(Printable("2002-05-31"), "2002-05-31");
    EXPECT_EQ(Printable("a\x1b[2Jb\n\\\xff"), "a\\x1B[2Jb\\x0A\\x5C\\xFF");
    const std::string shown = Printable(std::string(100000, 'x'));
    EXPECT_EQ(shown, std::string(40, 'x') + "...");
}

}  // namespace
}  // namespace velmora::cli
