#include "report/text_encoding.h"

#include <iconv.h>

#include <memory>
#include <type_traits>

namespace velmora {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct CIconvCloser {
    void operator()(iconv_t handle) const { iconv_close(handle); }
};
using CIconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, CIconvCloser>;

CIconvHandle OpenCp1251ToUtf8() {
    iconv_t handle = iconv_open("UTF-8", "CP1251");
    return CIconvHandle(handle == reinterpret_cast<iconv_t>(-1) ? nullptr : handle);
}

// Without a converter (a C library installed without its character sets) the text
// still shows: ASCII as it is, every other byte as U+FFFD.
std::string AsciiOnly(std::string_view bytes) {
    std::string result;
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            result += byte;
        } else {
            result += kReplacementCharacter;
        }
    }
    return result;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
    const CIconvHandle converter = OpenCp1251ToUtf8();
    if (!converter) {
        return AsciiOnly(cp1251);
    }
    std::string result;
    // Every Windows-1251 byte becomes at most three UTF-8 bytes.
    std::string buffer(cp1251.size() * 3 + 1, '\0');

    char* in = const_cast<char*>(cp1251.data());  // iconv's interface is not const-correct
    std::size_t inLeft = cp1251.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t status = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        result.append(buffer.data(), buffer.size() - outLeft);
        if (status == static_cast<std::size_t>(-1)) {
            // A byte with no character, or any other refusal: mark it and go on.
            result += kReplacementCharacter;
            ++in;
            --inLeft;
        }
    }
    return result;
}

}  // namespace velmora
