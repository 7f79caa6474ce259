# Compiles Debian's TZif files into NovarkLocalTime, so the Windows build
# (which has no zone database of its own) and the native one read the same
# rules. Each distinct file is embedded once, whatever the number of names
# that link to it, and only its 64-bit (version 2+) part: the 32-bit part in
# front of it is skipped at assembly time.

set(ZVR_TZDATA_DIR /usr/share/zoneinfo CACHE PATH "Folder of the TZif files (Debian's tzdata package)")

function(zvr_read_be32 hex offset out)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${hex}" ${at} 8 word)
  math(EXPR value "0x${word}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(zvr_generate_tzdata target)
  set(dir "${ZVR_TZDATA_DIR}")
  if(NOT EXISTS "${dir}/tzdata.zi")
    message(FATAL_ERROR "Time-zone data missing: ${dir}/tzdata.zi not found. "
                        "Install Debian's tzdata package (tools/install-deps) or set ZVR_TZDATA_DIR.")
  endif()
  file(STRINGS "${dir}/tzdata.zi" version_line LIMIT_COUNT 1)
  if(NOT version_line MATCHES "^# version ([0-9]+[a-z]*)$")
    message(FATAL_ERROR "Time-zone data: ${dir}/tzdata.zi has no version line")
  endif()
  set(version "${CMAKE_MATCH_1}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dir}/tzdata.zi")

  file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  # posix/ and right/ repeat the database; localtime and posixrules are host links, not zones.
  list(FILTER names EXCLUDE REGEX "^(posix|right)/|^(localtime|posixrules)$|\\.")
  list(SORT names COMPARE STRING)

  set(blobs "")
  set(entries "")
  set(count 0)
  foreach(name IN LISTS names)
    set(path "${dir}/${name}")
    file(READ "${path}" header LIMIT 44 HEX)
    string(LENGTH "${header}" length)
    if(NOT length EQUAL 88 OR NOT header MATCHES "^545a6966")
      continue()  # leapseconds and other tables beside the zones
    endif()
    string(SUBSTRING "${header}" 8 2 format)
    if(format STREQUAL "00")
      message(FATAL_ERROR "Time-zone data: ${path} is TZif version 1; version 2 or later is needed")
    endif()
    file(SHA1 "${path}" digest)
    if(NOT DEFINED blob_${digest})
      zvr_read_be32("${header}" 20 isutcnt)
      zvr_read_be32("${header}" 24 isstdcnt)
      zvr_read_be32("${header}" 28 leapcnt)
      zvr_read_be32("${header}" 32 timecnt)
      zvr_read_be32("${header}" 36 typecnt)
      zvr_read_be32("${header}" 40 charcnt)
      math(EXPR skip "44 + ${timecnt} * 5 + ${typecnt} * 6 + ${charcnt} + ${leapcnt} * 8 + ${isstdcnt} + ${isutcnt}")
      set(blob_${digest} ${count})
      string(APPEND blobs ".Lzvr_tz${count}:\\n  .incbin \\\"${path}\\\", ${skip}\\n")
      math(EXPR count "${count} + 1")
    endif()
    string(APPEND entries "    {\"${name}\", ${blob_${digest}}},\n")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "Time-zone data: no TZif files found in ${dir}")
  endif()

  set(offsets "")
  foreach(i RANGE 0 ${count})
    if(i EQUAL count)
      string(APPEND offsets "  .long .Lzvr_tzend - zvrTzdataBlob\\n")
    else()
      string(APPEND offsets "  .long .Lzvr_tz${i} - zvrTzdataBlob\\n")
    endif()
  endforeach()

  set(out "${CMAKE_CURRENT_BINARY_DIR}/generated")
  file(CONFIGURE OUTPUT "${out}/TzdataBlob.cpp" @ONLY CONTENT [[
// Generated from tzdata @version@ in @dir@; do not edit.
#include "localtime/TzdataBlob.h"

#ifdef _WIN32
#define ZVR_TZ_SECTION ".section .rdata,\"dr\"\n"
#define ZVR_TZ_END ".text\n"
#else
#define ZVR_TZ_SECTION ".pushsection .rodata\n"
#define ZVR_TZ_END ".popsection\n"
#endif

__asm__(ZVR_TZ_SECTION
        "  .globl zvrTzdataBlob\n"
        "  .balign 16\n"
        "zvrTzdataBlob:\n"
        "@blobs@"
        ".Lzvr_tzend:\n"
        "  .balign 4\n"
        "  .globl zvrTzdataOffsets\n"
        "zvrTzdataOffsets:\n"
        "@offsets@"
        ZVR_TZ_END);
]])
  file(CONFIGURE OUTPUT "${out}/TzdataNames.cpp" @ONLY CONTENT [[
// Generated from tzdata @version@ in @dir@; do not edit.
#include "localtime/TzdataBlob.h"

const char zvrTzdataVersion[] = "@version@";
const std::size_t zvrTzdataBlobCount = @count@;
const TzdataName zvrTzdataNames[] = {
@entries@};
const std::size_t zvrTzdataNameCount = sizeof zvrTzdataNames / sizeof zvrTzdataNames[0];
]])
  target_sources(${target} PRIVATE "${out}/TzdataBlob.cpp" "${out}/TzdataNames.cpp")
  list(LENGTH names name_count)
  message(STATUS "Time-zone data ${version}: ${count} distinct zones embedded")
endfunction()
