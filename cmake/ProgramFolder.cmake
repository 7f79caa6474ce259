# The program folder: a program with the files it reads at run time beside
# it: "lang" (the language files) and "help" (the compiled help file
# ZVR8.chm and the loose pages under help/topics). The program looks
# in its own folder first, so a staged folder works wherever it is built or
# copied. Test programs that read the shipped files get the same folder and
# find them the way the program does, in any build folder.

set(ZVR_SHIPPED_LANGUAGES_DIR "${PROJECT_SOURCE_DIR}/Resources/lang")
set(ZVR_SHIPPED_HELP_DIR "${PROJECT_SOURCE_DIR}/Resources/help")

# The compiled help file, built once per build folder from the pages that
# Resources/help/ZVR8.hhp lists. chmcmd (Debian's fp-utils) writes it into
# its working folder. Defined here, at the top of the tree, so that staging
# in any folder may depend on it.
set(ZVR_HELP_FILE "${CMAKE_BINARY_DIR}/help/ZVR8.chm")
find_program(ZVR_CHMCMD chmcmd)
if(ZVR_CHMCMD)
  file(GLOB_RECURSE zvr_help_sources CONFIGURE_DEPENDS "${ZVR_SHIPPED_HELP_DIR}/*")
  add_custom_command(
    OUTPUT "${ZVR_HELP_FILE}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/help"
    COMMAND ${CMAKE_COMMAND} -E chdir "${CMAKE_BINARY_DIR}/help"
            "${ZVR_CHMCMD}" --verbosity 0 "${ZVR_SHIPPED_HELP_DIR}/ZVR8.hhp"
    DEPENDS ${zvr_help_sources}
    COMMENT "Compiling the help file ZVR8.chm"
    VERBATIM)
  add_custom_target(zvr-help-file DEPENDS "${ZVR_HELP_FILE}")
endif()
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME HelpContents.names
           COMMAND ${CMAKE_COMMAND} -DHELP=${ZVR_SHIPPED_HELP_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/HelpContentsCheck.cmake)
endif()

# `cmake --install BUILD` without --prefix writes the folder into the build
# folder; with --prefix DIR, DIR becomes the program folder.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/ZVR-8" CACHE PATH "The program folder that cmake --install writes" FORCE)
endif()

# The folder the target's program file is written to. It must be known when
# configuring, since a custom command's outputs cannot name target files.
function(zvr_program_directory out target)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    get_target_property(dir ${target} BINARY_DIR)
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# zvr_stage_beside(TARGET target FOLDER name BASE dir FILES file...
#                  [BUILT file... BUILT_BY target] [INSTALL]):
# copies the files, keeping their paths below BASE, into the folder `name`
# beside the target's program whenever one of them changes, before the
# target is built. BUILT files (made by the target BUILT_BY) go to the
# folder's top. The folder is emptied first so that a file no longer
# listed does not linger. With INSTALL the folder is installed beside the
# program as well.
function(zvr_stage_beside)
  cmake_parse_arguments(ARG "INSTALL" "TARGET;FOLDER;BASE;BUILT_BY" "FILES;BUILT" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_FOLDER OR NOT ARG_BASE OR NOT ARG_FILES)
    message(FATAL_ERROR "zvr_stage_beside needs TARGET, FOLDER, BASE and FILES")
  endif()
  zvr_program_directory(dir ${ARG_TARGET})
  set(staged "${dir}/${ARG_FOLDER}")
  set(outputs)
  set(copies)
  foreach(file IN LISTS ARG_FILES)
    file(RELATIVE_PATH relative "${ARG_BASE}" "${file}")
    list(APPEND outputs "${staged}/${relative}")
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${staged}/${relative}")
  endforeach()
  foreach(file IN LISTS ARG_BUILT)
    get_filename_component(name "${file}" NAME)
    list(APPEND outputs "${staged}/${name}")
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${staged}/${name}")
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${staged}"
    ${copies}
    DEPENDS ${ARG_FILES} ${ARG_BUILT}
    COMMENT "Staging ${ARG_FOLDER}/ beside ${ARG_TARGET}"
    VERBATIM)
  add_custom_target(${ARG_TARGET}-${ARG_FOLDER} DEPENDS ${outputs})
  if(ARG_BUILT_BY)
    add_dependencies(${ARG_TARGET}-${ARG_FOLDER} ${ARG_BUILT_BY})
  endif()
  add_dependencies(${ARG_TARGET} ${ARG_TARGET}-${ARG_FOLDER})
  if(ARG_INSTALL)
    install(DIRECTORY "${staged}" DESTINATION .)
  endif()
endfunction()

# zvr_stage_program_folder(TARGET target [INSTALL]): stages the shipped files
# beside the target's program. With INSTALL, `cmake --install` writes the
# program and its folders as the program folder a user copies to Windows.
function(zvr_stage_program_folder)
  cmake_parse_arguments(ARG "INSTALL" "TARGET" "" ${ARGN})
  set(install)
  if(ARG_INSTALL)
    set(install INSTALL)
    install(TARGETS ${ARG_TARGET} RUNTIME DESTINATION .)
  endif()
  file(GLOB languages CONFIGURE_DEPENDS "${ZVR_SHIPPED_LANGUAGES_DIR}/*.json")
  zvr_stage_beside(TARGET ${ARG_TARGET} FOLDER lang BASE "${ZVR_SHIPPED_LANGUAGES_DIR}" FILES ${languages} ${install})
  if(NOT TARGET zvr-help-file)
    message(FATAL_ERROR
            "chmcmd builds the help file ZVR8.chm: install Debian's fp-utils (tools/install-deps)")
  endif()
  # The loose pages serve where the compiled file cannot be shown.
  file(GLOB_RECURSE pages CONFIGURE_DEPENDS "${ZVR_SHIPPED_HELP_DIR}/topics/*")
  zvr_stage_beside(TARGET ${ARG_TARGET} FOLDER help BASE "${ZVR_SHIPPED_HELP_DIR}" FILES ${pages}
                   BUILT "${ZVR_HELP_FILE}" BUILT_BY zvr-help-file ${install})
endfunction()
