# How the tests are registered with CTest, on Linux and in the Windows build.
#
# A Windows build runs its tests under Wine (CMAKE_CROSSCOMPILING_EMULATOR). Windows takes
# its time zone from the system, not from TZ, and Wine sets it from the TZ it is started
# with. So each GoogleTest program runs once per zone of VELMORA_WINDOWS_TEST_ZONES, a
# test that needs a zone running in that zone's pass and skipped in the others; a QtTest
# program runs in UTC, and once more in each zone that one of its tests needs.
#
# Wine gives a program a Windows zone by the rules the zone keeps today: Santiago's clocks
# skip midnight by such a rule, so its pass takes the paths that read a skipped midnight,
# which São Paulo's 2018 and Samoa's skipped date of 2011 cannot show under Wine. Wine
# names Moscow's UTC+3 Arab Standard Time (Riyadh); its pass reads Moscow's clocks.
set(VELMORA_WINDOWS_TEST_ZONES UTC Europe/Berlin Asia/Kathmandu America/New_York
    America/Santiago Europe/Moscow Europe/Oslo
    CACHE STRING "The zones a Windows build's tests run in, under Wine")

function(velmora_zone_suffix zone out)
    string(REGEX REPLACE "[^A-Za-z0-9]+" "_" suffix "${zone}")
    set(${out} ${suffix} PARENT_SCOPE)
endfunction()

# A GoogleTest program: its tests, discovered by name. On Linux in the "C" locale, in which
# velmora speaks Russian whatever the developer's LANG or LANGUAGE (text/language.h); the
# language choice's own tests set the variables they read.
function(velmora_discover_tests target)
    if(NOT WIN32)
        gtest_discover_tests(${target} ${ARGN} PROPERTIES ENVIRONMENT LC_ALL=C)
        return()
    endif()
    foreach(zone IN LISTS VELMORA_WINDOWS_TEST_ZONES)
        velmora_zone_suffix(${zone} suffix)
        gtest_discover_tests(${target} ${ARGN}
            TEST_SUFFIX ".${suffix}"
            DISCOVERY_TIMEOUT 120
            PROPERTIES ENVIRONMENT "TZ=${zone}")
    endforeach()
endfunction()

# A QtTest program, headless on Qt's offscreen platform, in the Russian locale and UTC,
# with no LANGUAGE to ask for another language first.
# ZONE: on Windows only, where a program cannot choose its zone, one more run in that
# zone, of the test functions (function or function:tag) given in ARGS.
function(velmora_add_qt_test target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ZONE" "ARGS")
    if(arg_ZONE AND NOT WIN32)
        return()
    endif()
    set(zone UTC)
    set(name ${target})
    if(arg_ZONE)
        set(zone ${arg_ZONE})
        velmora_zone_suffix(${zone} suffix)
        set(name ${target}.${suffix})
    endif()
    set(environment QT_QPA_PLATFORM=offscreen LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=
        TZ=${zone})
    if(WIN32)
        # Wine hands a QT_ variable to Windows programs only under a WINE prefix. The
        # offscreen platform on Windows reads fonts from one folder: Noto's, for the
        # digits of every script; QtTest prints where Wine shows it.
        list(APPEND environment
            WINEQT_QPA_PLATFORM=offscreen
            WINEQT_QPA_FONTDIR=/usr/share/fonts/truetype/noto
            WINEQT_FORCE_STDERR_LOGGING=1)
    endif()
    if(VELMORA_TEST_LOCALE_PATH)
        # The Russian locale real, so that Qt puts it into effect for the C library as on a
        # Russian user's desktop (testing/CMakeLists.txt compiles it).
        list(APPEND environment LOCPATH=${VELMORA_TEST_LOCALE_PATH})
    endif()
    add_test(NAME ${name} COMMAND ${target} ${arg_ARGS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "${environment}")
endfunction()
