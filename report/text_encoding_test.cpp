#include "report/text_encoding.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace velmora {
namespace {

std::string Utf8(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

TEST(Cp1251ToUtf8, ConvertsCyrillicAndAscii) {
    const std::string utf8 = "Луна сейчас Полная (100% от полной), ёлка, Ґ № «»";
    EXPECT_EQ(Cp1251ToUtf8(testing::ExpectedCp1251(utf8)), utf8);
    EXPECT_EQ(Cp1251ToUtf8(""), "");
    EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8"), "Ёё");
}

TEST(Cp1251ToUtf8, ConvertsEveryByteOfTheUpperHalfAsTheCodePageTableSays) {
    for (std::size_t i = 0; i < testing::kCp1251UpperHalf.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        const char32_t expected = testing::kCp1251UpperHalf[i];
        // The one byte without a character becomes U+FFFD.
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, byte)), Utf8(expected == 0 ? 0xFFFD : expected))
            << "byte 0x" << std::hex << 0x80 + i;
    }
}

TEST(Cp1251ToUtf8, ReplacesTheUndefinedByte) {
    EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\uFFFDz");
}

}  // namespace
}  // namespace velmora
