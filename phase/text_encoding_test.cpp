#include "text_encoding.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace velmora {
namespace {

TEST(Cp1251ToUtf8, ConvertsCyrillicAndAscii) {
    const std::string utf8 = "Луна сейчас Полная (100% от полной)";
    EXPECT_EQ(Cp1251ToUtf8(testing::ExpectedCp1251(utf8)), utf8);
    EXPECT_EQ(Cp1251ToUtf8(""), "");
    EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8"), "Ёё");
}

TEST(Cp1251ToUtf8, ReplacesTheUndefinedByte) {
    EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\uFFFDz");
}

}  // namespace
}  // namespace velmora
