# Installs the build into PREFIX and checks the result: the program folder holds everything the
# build put beside the program but the build's own tools and tests, the commands on the path reach
# it, the menu entry starts it in its folder, the installed program finds its course, and the
# manual pages, the Debian changelog and copyright, the author's guide and its example course are
# in place.
# In: SOURCE, BUILD, PREFIX, PROGRAM_DIR (relative to PREFIX).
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
  if(magic STREQUAL "7f454c46" AND NOT name MATCHES "^(vedar|vedar-pack|libvedar_flashweb\\.so|libvedar_mediaqt\\.so)$")
    continue()  # the build's own tools, tests and benchmarks
  endif()
  if(NOT EXISTS "${program}/${name}")
    fault("${PROGRAM_DIR}/${name} is not installed")
  endif()
endforeach()
foreach(name vedar vedar-pack interface.dat splash.jpg libvedar_flashweb.so libvedar_mediaqt.so ruffle/ruffle.js)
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

# The manual pages and the Debian changelog: gzip -n -9, without a name or time stamp, so that
# every build gives the same bytes; the pages are the hand-written ones.
set(doc "${PREFIX}/share/doc/vedar")
foreach(name share/man/man1/vedar.1.gz share/man/man1/vedar-pack.1.gz share/doc/vedar/changelog.Debian.gz)
  if(NOT EXISTS "${PREFIX}/${name}")
    fault("${name} is missing")
    continue()
  endif()
  file(READ "${PREFIX}/${name}" head LIMIT 9 HEX)
  # Magic 1f8b, method 08 (deflate), flags 00 (no name), time stamp 00000000, 02 (best compression).
  if(NOT head STREQUAL "1f8b08000000000002")
    fault("${name} is not gzip -n -9 (no name, no time stamp, best compression): ${head}")
  endif()
endforeach()
find_program(GZIP gzip REQUIRED)
foreach(page vedar vedar-pack)
  if(EXISTS "${PREFIX}/share/man/man1/${page}.1.gz")
    execute_process(COMMAND "${GZIP}" -dc "${PREFIX}/share/man/man1/${page}.1.gz" OUTPUT_VARIABLE got)
    file(READ "${SOURCE}/packaging/${page}.1" wanted)
    if(NOT got STREQUAL wanted)
      fault("share/man/man1/${page}.1.gz does not hold packaging/${page}.1")
    endif()
  endif()
endforeach()

# The copyright file in Debian's machine-readable format names the project's licence and Ruffle's.
if(NOT EXISTS "${doc}/copyright")
  fault("share/doc/vedar/copyright is missing")
else()
  file(READ "${doc}/copyright" copyright)
  foreach(needle "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                 "\nFiles: \\*\nCopyright: 2026 Ведарь developers\nLicense: MIT\n"
                 "\nFiles: usr/lib/vedar/ruffle/\\*\n" "License: MIT or Apache-2\\.0\n"
                 "\nLicense: MIT\n " "\nLicense: Apache-2\\.0\n ")
    if(NOT copyright MATCHES "${needle}")
      fault("share/doc/vedar/copyright lacks ${needle}")
    endif()
  endforeach()
endif()

# The guide and the example course, file for file.
if(NOT EXISTS "${doc}/authoring.md")
  fault("share/doc/vedar/authoring.md is missing")
endif()
file(GLOB_RECURSE example RELATIVE "${SOURCE}/docs/examples/course" "${SOURCE}/docs/examples/course/*")
if(NOT example)
  fault("no example course in ${SOURCE}/docs/examples/course")
endif()
foreach(name ${example})
  if(NOT EXISTS "${doc}/examples/course/${name}")
    fault("share/doc/vedar/examples/course/${name} is not installed")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "The installed program is not whole:\n  ${text}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
