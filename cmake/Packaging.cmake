# The Debian package, built by CPack (scripts/package.sh): velmora_<version>_<arch>.deb
# with the programs, the desktop entry, the icons, the AppStream metainfo, the manual
# pages, the copyright file and the changelog, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The velmora developers")
set(CPACK_PACKAGE_CONTACT "The velmora developers <maintainers@velmora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VELMORA_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION
    "velmora tells the phase of the Moon for a date you pick: how much of\n"
    "the disc is lit, whether it is waxing or waning, a fifteen-day\n"
    "forecast, and the times of the next new moon, quarters and full moon.\n"
    "It is one small dialog, in Russian or English as the user's language\n"
    "asks.\n"
    "\n"
    "velmora-cli gives the same report to terminals and scripts, as text or\n"
    "JSON, with the Moon's rise and set, distance, perigee and apogee,\n"
    "libration and eclipses, draws the Moon as a PNG picture, and writes an\n"
    "iCalendar file of the phases and eclipses that calendar programs import.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No Homepage field: velmora has no public web address yet.
# The libraries come from dpkg-shlibdeps; the dialog's font is a file, not a library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tzdata")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
