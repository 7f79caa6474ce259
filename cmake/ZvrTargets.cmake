# Each library globs its own folder so that a new file needs no edit here.
# A platform variant sits beside its portable twin: Foo_win.cpp replaces
# Foo.cpp in the Windows build and is left out of the native one.

set(ZVR_WARNINGS -Wall -Wextra -Werror)

function(zvr_select_platform_sources out)
  set(selected)
  foreach(file IN LISTS ARGN)
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(stem "${file}" NAME_WE)
    if(stem MATCHES "_win$")
      if(WIN32)
        list(APPEND selected "${file}")
      endif()
    elseif(WIN32 AND EXISTS "${dir}/${stem}_win.cpp")
      # replaced by its Windows variant
    else()
      list(APPEND selected "${file}")
    endif()
  endforeach()
  set(${out} ${selected} PARENT_SCOPE)
endfunction()

function(zvr_apply_common target)
  target_compile_options(${target} PRIVATE ${ZVR_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(WIN32)
    target_compile_definitions(${target} PUBLIC UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00)
  endif()
endfunction()

# The Windows build compiles the standard library's headers (and a kit
# unit's windows.h, a test unit's GoogleTest) once per target instead of once
# per unit: parsing them took a third of a unit's time. The native build
# keeps compiling each file with only what it includes, so a missing include
# still fails there.
option(ZVR_PRECOMPILED_HEADERS "Precompiled headers in the Windows build" ON)
set(ZVR_PCH_STANDARD <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <limits> <map>
    <memory> <optional> <ostream> <span> <stdexcept> <string> <string_view> <system_error> <tuple>
    <unordered_map> <variant> <vector>)

# zvr_precompile(TARGET KIND header...): the target's units start from the
# precompiled headers; targets of one KIND share the first one's, since
# their compiler options are the same.
function(zvr_precompile target kind)
  if(NOT (WIN32 AND ZVR_PRECOMPILED_HEADERS))
    return()
  endif()
  get_property(donor GLOBAL PROPERTY ZVR_PCH_${kind})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ZVR_PCH_${kind} ${target})
  endif()
endfunction()

# zvr_library(NAME [WINDOWS] [DEPS lib...] [EXCLUDE file...]): every .cpp
# below the current folder except tests/ and the named files. WINDOWS: every
# unit includes windows.h.
function(zvr_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.S")
  list(FILTER sources EXCLUDE REGEX "/(tests|benchmarks|tools)/")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  zvr_select_platform_sources(sources ${sources})
  if(sources)
    add_library(${name} STATIC ${sources})
    zvr_apply_common(${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_WINDOWS)
      zvr_precompile(${name} ${name} ${ZVR_PCH_STANDARD} <windows.h>)
    else()
      zvr_precompile(${name} library ${ZVR_PCH_STANDARD})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

set(ZVR_TEST_UNITY_BATCH 32 CACHE STRING "Test files compiled together in one unit (1: each alone)")

# zvr_unity_sources(OUT TARGET sources...): the test files pasted a batch of
# ZVR_TEST_UNITY_BATCH to a generated unit, the `_win` files apart from the
# portable ones: the macros of windows.h (near, far, small) break a portable
# file pasted after one. The units name the files from the tree's root, not
# by absolute path, so that another clone's units are the same text and come
# from the compiler cache. A file marked ZVR_ALONE is compiled by itself.
function(zvr_unity_sources out target)
  set(units)
  set(portable)
  set(win)
  foreach(file IN LISTS ARGN)
    get_filename_component(stem "${file}" NAME_WE)
    get_source_file_property(alone "${file}" ZVR_ALONE)
    if(alone)
      list(APPEND units "${file}")
    elseif(stem MATCHES "_win$")
      list(APPEND win "${file}")
    else()
      list(APPEND portable "${file}")
    endif()
  endforeach()
  foreach(kind portable win)
    list(LENGTH ${kind} count)
    if(count EQUAL 0)
      continue()
    endif()
    # As few units as the batch size allows, their files shared out evenly,
    # so that no small last unit is left over and no unit runs much longer
    # than the others at the end of the build.
    math(EXPR unit_count "(${count} + ${ZVR_TEST_UNITY_BATCH} - 1) / ${ZVR_TEST_UNITY_BATCH}")
    math(EXPR size "(${count} + ${unit_count} - 1) / ${unit_count}")
    math(EXPR last "${count} - 1")
    foreach(start RANGE 0 ${last} ${size})
      list(SUBLIST ${kind} ${start} ${size} batch)
      set(content "// Generated: test files compiled as one unit.\n")
      set(index 0)
      foreach(file IN LISTS batch)
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${file}")
        string(APPEND content "#define ZVR_UNIT_ID unit_${index}\n#include \"${relative}\"\n#undef ZVR_UNIT_ID\n")
        math(EXPR index "${index} + 1")
      endforeach()
      set(unit "${CMAKE_CURRENT_BINARY_DIR}/${target}-units/${kind}_${start}.cpp")
      file(GENERATE OUTPUT "${unit}" CONTENT "${content}")
      list(APPEND units "${unit}")
    endforeach()
  endforeach()
  set(${out} ${units} PARENT_SCOPE)
endfunction()

# zvr_tests(NAME [LIBS lib...]): one GoogleTest program from tests/*.cpp.
function(zvr_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(ZVR_FUZZ)
    return()  # the fuzz build replays corpora instead; the other presets run the tests
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  zvr_select_platform_sources(sources ${sources})
  if(NOT sources)
    return()
  endif()
  # A few test files to a unit, so that the headers they share (GoogleTest,
  # nlohmann-json, windows.h) are compiled once per batch instead of once
  # per file. Each file keeps its own names inside
  # `namespace { namespace ZVR_UNIT_ID {`, which tools/check-includes asks for.
  if(ZVR_TEST_UNITY_BATCH GREATER 1)
    zvr_unity_sources(sources ${name} ${sources})
  endif()
  add_executable(${name} ${sources})
  zvr_apply_common(${name})
  # The tests' own code runs fast enough with light optimisation and
  # compiles about a quarter sooner; the code under test keeps the build's.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  zvr_precompile(${name} tests ${ZVR_PCH_STANDARD} <gtest/gtest.h>)
  # Started from the precompiled headers, GCC 12 warns in some `_win` units
  # of an array bound that a wide string's copy passes in MinGW's wmemcpy;
  # those units compile as before.
  foreach(unit IN LISTS sources)
    if(unit MATCHES "(_win|/win_[0-9]+)\\.cpp$")
      set_source_files_properties(${unit} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  # CTest starts a native test program once per test case. Linked as a
  # position-independent executable it has millions of relative relocations
  # (2.4 million under ASan) that the loader applies at every start, about
  # 0.4 s of CPU each time; at a fixed address it has none.
  if(NOT WIN32)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  # The clone's own paths reach the tests through a generated header rather
  # than the command line, so that only the files that include it compile
  # differently in another clone and the rest come from the compiler cache.
  set(paths_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}-paths")
  file(GENERATE OUTPUT "${paths_dir}/TestPaths.h" CONTENT
       "#pragma once\n$<JOIN:$<TARGET_GENEX_EVAL:${name},$<TARGET_PROPERTY:${name},ZVR_TEST_PATHS>>,\n>\n")
  target_include_directories(${name} PRIVATE "${paths_dir}")
  zvr_test_path(${name} ZVR_TEST_DATA_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  zvr_add_test(${name})
endfunction()

# zvr_test_path(TARGET NAME VALUE): the test program's TestPaths.h defines
# NAME as the string VALUE, which may hold generator expressions.
function(zvr_test_path target name value)
  set_property(TARGET ${target} APPEND PROPERTY ZVR_TEST_PATHS "#define ${name} \"${value}\"")
endfunction()

# Natively every test case is its own CTest test; under Wine a whole program
# is one test, since each start of a Windows program costs about a second.
function(zvr_add_test name)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    # One program holds a whole suite, so Wine's run of it may take as long
    # as CTest allows; its own time-out ends it just before, with Wine's
    # processes, instead of at the short default meant for one program run.
    set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 600 ENVIRONMENT ZVR8_WINE_TIMEOUT=570)
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# zvr_benchmark(NAME SOURCES... LIBS ...): a Google Benchmark program, native only.
function(zvr_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZVR_BENCHMARKS OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  zvr_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# zvr_wine_pty_test(NAME PEER native-path [PEER_ARGS arg...] PROGRAM target [arg...]):
# Windows build only. Runs the test program under Wine against a native peer
# served on a pseudo-terminal that the program sees as a COM port (see
# tools/wine-pty-run). PEER is relative to the native build, which
# tools/test builds before the Windows one.
set(ZVR_NATIVE_BUILD_DIR "${PROJECT_SOURCE_DIR}/build/native" CACHE PATH
    "Native build that holds the peers of the Wine serial tests")
function(zvr_wine_pty_test name)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "PEER" "PEER_ARGS;PROGRAM" ${ARGN})
  list(POP_FRONT ARG_PROGRAM program)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-pty-run
                   --host ${ZVR_NATIVE_BUILD_DIR}/serial/zvr-pty-host
                   ${ZVR_NATIVE_BUILD_DIR}/${ARG_PEER} ${ARG_PEER_ARGS}
                   -- $<TARGET_FILE:${program}> ${ARG_PROGRAM})
  set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 300)
endfunction()

# zvr_program_path(OUT path): the path as the Windows test programs see it.
# Under Wine the Unix root is drive Z:.
function(zvr_program_path out path)
  if(CMAKE_CROSSCOMPILING)
    set(${out} "Z:${path}" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()
