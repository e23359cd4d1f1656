# Windows keeps no tz database: the build writes velmora's own table of the zones Windows
# can be set to, each with its tz database name and principal location, from the same
# files the Linux build reads at run time:
#   - CLDR's windowsZones.xml (Debian: unicode-cldr-core), for the tz name of each Windows
#     zone (its "001" territory, the zone's main one);
#   - the tz database's zone1970.tab, then zone.tab, for the location, following its links
#     (tzdata.zi) where CLDR gives an older name (Asia/Katmandu for Asia/Kathmandu).
# Writes ${VELMORA_WINDOWS_ZONE_TABLE}, a C++ source of kWindowsZones.
set(windows_zones /usr/share/unicode/cldr/common/supplemental/windowsZones.xml)
set(zoneinfo /usr/share/zoneinfo)
foreach(file ${windows_zones} ${zoneinfo}/zone1970.tab ${zoneinfo}/zone.tab
        ${zoneinfo}/tzdata.zi)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing; scripts/windows.sh installs it")
    endif()
endforeach()

# The locations: zone1970.tab's first, zone.tab's only where zone1970.tab has none.
foreach(table zone1970.tab zone.tab)
    file(STRINGS ${zoneinfo}/${table} rows REGEX "^[^#]" ENCODING UTF-8)
    foreach(row IN LISTS rows)
        string(REPLACE "\t" ";" fields "${row}")
        list(GET fields 1 coordinates)
        list(GET fields 2 zone)
        if(NOT DEFINED "location_${zone}")
            set("location_${zone}" "${coordinates}")
        endif()
    endforeach()
endforeach()

# The links: an old or merged name and the zone it stands for.
file(STRINGS ${zoneinfo}/tzdata.zi links REGEX "^L " ENCODING UTF-8)
foreach(link IN LISTS links)
    string(REPLACE " " ";" fields "${link}")
    list(GET fields 1 target)
    list(GET fields 2 name)
    set("link_${name}" "${target}")
endforeach()

set(rows "")
file(STRINGS ${windows_zones} entries REGEX "territory=\"001\"" ENCODING UTF-8)
foreach(entry IN LISTS entries)
    string(REGEX MATCH "other=\"([^\"]+)\"" _ "${entry}")
    set(windows_name "${CMAKE_MATCH_1}")
    string(REGEX MATCH "type=\"([^\"]+)\"" _ "${entry}")
    set(zone "${CMAKE_MATCH_1}")
    if(NOT DEFINED "location_${zone}" AND DEFINED "link_${zone}")
        set(zone "${link_${zone}}")
    endif()
    set(coordinates "")
    if(DEFINED "location_${zone}")
        set(coordinates "${location_${zone}}")
    endif()
    string(APPEND rows "    {\"${windows_name}\", \"${zone}\", \"${coordinates}\"},\n")
endforeach()

file(WRITE ${VELMORA_WINDOWS_ZONE_TABLE}.new
"// Written by cmake/WindowsZoneTable.cmake from CLDR's windowsZones.xml and the tz
// database; do not edit.
#include \"place/windows_zone_table.h\"

namespace velmora {

const std::vector<CWindowsZone> kWindowsZones = {
${rows}};

}  // namespace velmora
")
file(COPY_FILE ${VELMORA_WINDOWS_ZONE_TABLE}.new ${VELMORA_WINDOWS_ZONE_TABLE} ONLY_IF_DIFFERENT)
