# Installs the build into PREFIX and checks the result: the program folder holds everything the
# build put beside the program but the build's own tools and tests, the commands on the path reach
# it, the menu entry starts it in its folder, and the installed program finds its course.
# In: BUILD, PREFIX, PROGRAM_DIR (relative to PREFIX).
cmake_minimum_required(VERSION 3.25)
set(errors)
macro(fault text)
  list(APPEND errors "${text}")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
set(program "${PREFIX}/${PROGRAM_DIR}")

# Every data file beside the built program, and the program, its archive tool and its plugin.
file(GLOB_RECURSE beside RELATIVE "${BUILD}/bin" "${BUILD}/bin/*")
foreach(name ${beside})
  if(IS_DIRECTORY "${BUILD}/bin/${name}" OR name MATCHES "(^|/)\\.")
    continue()
  endif()
  file(READ "${BUILD}/bin/${name}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND NOT name MATCHES "^(vedar|vedar-pack|libvedar_flashweb\\.so)$")
    continue()  # the build's own tools, tests and benchmarks
  endif()
  if(NOT EXISTS "${program}/${name}")
    fault("${PROGRAM_DIR}/${name} is not installed")
  endif()
endforeach()
foreach(name vedar vedar-pack interface.dat splash.jpg libvedar_flashweb.so ruffle/ruffle.js)
  if(NOT EXISTS "${program}/${name}")
    fault("${PROGRAM_DIR}/${name} is missing")
  endif()
endforeach()
foreach(name share/icons/hicolor/scalable/apps/vedar.svg share/icons/hicolor/48x48/apps/vedar.png)
  if(NOT EXISTS "${PREFIX}/${name}")
    fault("${name} is missing")
  endif()
endforeach()

foreach(command vedar vedar-pack)
  file(REAL_PATH "${PREFIX}/bin/${command}" target)
  file(REAL_PATH "${program}/${command}" wanted)
  if(NOT IS_SYMLINK "${PREFIX}/bin/${command}" OR NOT target STREQUAL wanted)
    fault("bin/${command} does not lead to ${PROGRAM_DIR}/${command}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/vedar.desktop" entry)
if(NOT "Exec=${PREFIX}/bin/vedar" IN_LIST entry AND NOT "Exec=\"${PREFIX}/bin/vedar\"" IN_LIST entry)
  fault("the menu entry does not start ${PREFIX}/bin/vedar")
endif()
foreach(key "Path=${program}" "Icon=vedar")
  if(NOT key IN_LIST entry)
    fault("the menu entry lacks ${key}")
  endif()
endforeach()

# Started from elsewhere through the command on the path, the program checks the course beside it.
execute_process(COMMAND "${PREFIX}/bin/vedar" --check-course WORKING_DIRECTORY "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fault("the installed vedar --check-course failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/vedar-pack" list "${program}/interface.dat"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "options\\.txt")
  fault("the installed vedar-pack cannot list the archive (${rc}): ${err}")
endif()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "The installed program is not whole:\n  ${text}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
