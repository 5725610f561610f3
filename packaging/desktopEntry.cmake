# Writes the menu entry at install time, when the prefix it names is known (a package is laid out
# under DESTDIR with the prefix it will have on the machine). In: TEMPLATE, OUT, PROGRAM_DIR
# (relative to the prefix).
set(VEDAR_EXEC "${CMAKE_INSTALL_PREFIX}/bin/vedar")
if(VEDAR_EXEC MATCHES "[ \t\"'\\\\$`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" VEDAR_EXEC "${VEDAR_EXEC}")
  set(VEDAR_EXEC "\"${VEDAR_EXEC}\"")
endif()
set(VEDAR_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
file(INSTALL "${OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
