#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

namespace velmora::testing {

// The C library's numbers in a locale that writes a decimal comma (ru_RU.UTF-8, compiled
// into the build tree: testing/CMakeLists.txt) for the object's lifetime, as the dialog's Qt
// sets the user's locale; "C" again after it. InEffect() is false where the locale could
// not be had (Windows, or a build without the locale's sources), and the test skips.
class CCommaNumbers {
  public:
    CCommaNumbers() {
#ifdef VELMORA_TEST_LOCALES
        setenv("LOCPATH", VELMORA_TEST_LOCALES, 1);
        m_inEffect = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr &&
                     std::string(std::localeconv()->decimal_point) == ",";
#endif
    }
    ~CCommaNumbers() {
        std::setlocale(LC_NUMERIC, "C");
    }
    CCommaNumbers(const CCommaNumbers&) = delete;
    CCommaNumbers& operator=(const CCommaNumbers&) = delete;

    [[nodiscard]] bool InEffect() const {
        return m_inEffect;
    }

  private:
    bool m_inEffect = false;
};

}  // namespace velmora::testing
