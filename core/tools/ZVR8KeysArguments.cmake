# cmake -DKEYS=program [-DEMULATOR=runner] -DFOLDER=dir [-DWINE=ON] -P ZVR8KeysArguments.cmake
# An argument the key tool does not know, a request for help among them,
# prints its usage and makes no key file; without arguments it makes one in
# the same folder, which shows that the folder was the one it used.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
set(config "${FOLDER}")
if(WINE)
  string(REPLACE "/" "\\" config "Z:${FOLDER}")
endif()
set(ENV{ZVR8_CONFIG_DIR} "${config}")
set(keyFile "${FOLDER}/signing-keys.json")

foreach(case "--help;0" "/?;0" "-h;0" "--force;2" "--help;extra;2")
  list(POP_BACK case expected)
  execute_process(COMMAND ${EMULATOR} "${KEYS}" ${case} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "ZVR8Keys ${case}: exit ${status}, expected ${expected}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "Usage: ZVR8Keys")
    message(FATAL_ERROR "ZVR8Keys ${case} printed no usage:\n${out}${err}")
  endif()
  if(EXISTS "${keyFile}")
    message(FATAL_ERROR "ZVR8Keys ${case} made a key file")
  endif()
endforeach()

execute_process(COMMAND ${EMULATOR} "${KEYS}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS "${keyFile}")
  message(FATAL_ERROR "ZVR8Keys without arguments made no key file in ${FOLDER} (exit ${status}):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
