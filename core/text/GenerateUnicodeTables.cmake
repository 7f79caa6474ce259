# Writes the grapheme-break and upper-case tables that GraphemeClusters and
# CaseMapping search, from the Unicode Character Database that Debian's
# unicode-data package installs. Run as: cmake -DUCD=<dir> -DOUTPUT=<file> -P <this>
#
# Hangul syllables (LV, LVT) are left out: their property follows from their
# code point, which keeps the break table to a few hundred ranges.

cmake_minimum_required(VERSION 3.25)

function(pad6 hex out)
  string(LENGTH "${hex}" length)
  while(length LESS 6)
    string(PREPEND hex "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

set(break_entries)
function(collect_ranges file filter)
  file(STRINGS "${file}" lines REGEX "^[0-9A-F]+(\\.\\.[0-9A-F]+)? *; *${filter}")
  set(entries ${break_entries})
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9A-F]+)(\\.\\.([0-9A-F]+))? *; *([A-Za-z_]+)")
      message(FATAL_ERROR "unreadable line in ${file}: ${line}")
    endif()
    set(first "${CMAKE_MATCH_1}")
    set(last "${CMAKE_MATCH_3}")
    set(property "${CMAKE_MATCH_4}")
    if(last STREQUAL "")
      set(last "${first}")
    endif()
    if(property STREQUAL "LV" OR property STREQUAL "LVT")
      continue()
    endif()
    pad6("${first}" first)
    pad6("${last}" last)
    list(APPEND entries "${first}:${last}:${property}")
  endforeach()
  set(break_entries ${entries} PARENT_SCOPE)
endfunction()

collect_ranges("${UCD}/auxiliary/GraphemeBreakProperty.txt" "[A-Za-z_]+")
collect_ranges("${UCD}/emoji/emoji-data.txt" "Extended_Pictographic")
list(SORT break_entries)

set(property_names
    CR cr LF lf Control control Extend extend ZWJ zwj Regional_Indicator regionalIndicator
    Prepend prepend SpacingMark spacingMark L l V v T t Extended_Pictographic extendedPictographic)

# Adjacent ranges of one property merge; overlapping ones mean the data
# assigns two properties to one code point, which the lookup cannot express.
set(break_rows "")
set(break_count 0)
set(run_first -1)
set(run_last -1)
set(run_property "")
set(flush_code [[
  if(run_first GREATER_EQUAL 0)
    math(EXPR hex_first "${run_first}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR hex_last "${run_last}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND break_rows "    {${hex_first}, ${hex_last}, P::${run_property}},\n")
    math(EXPR break_count "${break_count} + 1")
  endif()
]])
foreach(entry IN LISTS break_entries)
  string(REPLACE ":" ";" fields "${entry}")
  list(GET fields 0 first)
  list(GET fields 1 last)
  list(GET fields 2 name)
  list(FIND property_names "${name}" at)
  if(at LESS 0)
    message(FATAL_ERROR "unknown grapheme-break property ${name}")
  endif()
  math(EXPR at "${at} + 1")
  list(GET property_names ${at} property)
  math(EXPR first "0x${first}")
  math(EXPR last "0x${last}")
  if(first LESS_EQUAL run_last)
    message(FATAL_ERROR "overlapping grapheme-break ranges at ${entry}")
  endif()
  math(EXPR next "${run_last} + 1")
  if(first EQUAL next AND property STREQUAL run_property)
    set(run_last ${last})
  else()
    cmake_language(EVAL CODE "${flush_code}")
    set(run_first ${first})
    set(run_last ${last})
    set(run_property ${property})
  endif()
endforeach()
cmake_language(EVAL CODE "${flush_code}")

# Simple upper-case mappings, as runs of code points a fixed stride apart
# that all move by the same distance (the Latin and Cyrillic pairs
# alternate, so most runs have stride 2).
file(STRINGS "${UCD}/UnicodeData.txt" mapped
     REGEX "^[0-9A-F]+;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[^;]*;[0-9A-F]+;")
set(upper_rows "")
set(upper_count 0)
set(run_first -1)
set(run_last -1)
set(run_stride 0)
set(run_delta 0)
set(flush_code [[
  if(run_first GREATER_EQUAL 0)
    math(EXPR hex_first "${run_first}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR hex_last "${run_last}" OUTPUT_FORMAT HEXADECIMAL)
    if(run_stride EQUAL 0)
      set(run_stride 1)
    endif()
    string(APPEND upper_rows "    {${hex_first}, ${hex_last}, ${run_stride}, ${run_delta}},\n")
    math(EXPR upper_count "${upper_count} + 1")
  endif()
]])
foreach(line IN LISTS mapped)
  string(REGEX MATCH "^([0-9A-F]+);" _ "${line}")
  set(code "${CMAKE_MATCH_1}")
  string(REGEX MATCH ";([0-9A-F]+);[^;]*;[^;]*$" _ "${line}")
  set(upper "${CMAKE_MATCH_1}")
  math(EXPR code "0x${code}")
  math(EXPR delta "0x${upper} - ${code}")
  math(EXPR gap "${code} - ${run_last}")
  if(delta EQUAL run_delta AND run_first GREATER_EQUAL 0
     AND ((run_stride EQUAL 0 AND gap LESS_EQUAL 2) OR gap EQUAL run_stride))
    set(run_stride ${gap})
    set(run_last ${code})
  else()
    cmake_language(EVAL CODE "${flush_code}")
    set(run_first ${code})
    set(run_last ${code})
    set(run_stride 0)
    set(run_delta ${delta})
  endif()
endforeach()
cmake_language(EVAL CODE "${flush_code}")

# Full mappings that replace the simple one: only the unconditional entries;
# the language- and context-dependent ones do not apply to a lone mnemonic.
file(STRINGS "${UCD}/SpecialCasing.txt" special REGEX "^[0-9A-F]+;[^;]*;[^;]*;[^;]*; *#")
set(special_rows "")
set(special_entries)
set(special_count 0)
foreach(line IN LISTS special)
  if(NOT line MATCHES "^([0-9A-F]+);[^;]*;[^;]*; *([0-9A-F ]+);")
    message(FATAL_ERROR "unreadable special casing: ${line}")
  endif()
  set(code "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" upper)
  string(REPLACE " " ";" upper "${upper}")
  list(LENGTH upper length)
  if(length GREATER 3)
    message(FATAL_ERROR "upper-case mapping longer than three code points: ${line}")
  endif()
  while(length LESS 3)
    list(APPEND upper "0")
    math(EXPR length "${length} + 1")
  endwhile()
  list(TRANSFORM upper PREPEND "0x")
  list(JOIN upper ", " upper)
  pad6("${code}" padded)
  list(APPEND special_entries "${padded}|    {0x${code}, {${upper}}},")
  math(EXPR special_count "${special_count} + 1")
endforeach()
# SpecialCasing.txt groups its entries by kind, not by code point.
list(SORT special_entries)
foreach(entry IN LISTS special_entries)
  string(REGEX REPLACE "^[0-9A-F]+\\|" "" row "${entry}")
  string(APPEND special_rows "${row}\n")
endforeach()

file(READ "${UCD}/ReadMe.txt" readme)
string(REGEX MATCH "for Version ([0-9.]+) of the Unicode Standard" _ "${readme}")
set(version "${CMAKE_MATCH_1}")

set(content "// Generated at build time from the Unicode Character Database ${version}; do not edit.
#include \"core/text/UnicodeTables.h\"

namespace UnicodeTables {

using P = GraphemeProperty;

const BreakRange breakRanges[] = {
${break_rows}};
const std::size_t breakRangeCount = ${break_count};

const UpperRun upperRuns[] = {
${upper_rows}};
const std::size_t upperRunCount = ${upper_count};

const UpperSpecial upperSpecials[] = {
${special_rows}};
const std::size_t upperSpecialCount = ${special_count};

}  // namespace UnicodeTables
")
# Rewritten only on a change, so that a re-run rebuilds nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}" @ONLY)
