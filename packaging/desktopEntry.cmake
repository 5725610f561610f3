# Writes the menu entry at install time, when the prefix it names is known (a package is laid out
# under DESTDIR with the prefix it will have on the machine). In: TEMPLATE, OUT, PROGRAM_DIR
# (relative to the prefix).
if(CMAKE_INSTALL_PREFIX MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "A menu entry cannot name a prefix with \", `, $ or \\: ${CMAKE_INSTALL_PREFIX}")
endif()
set(VEDAR_EXEC "${CMAKE_INSTALL_PREFIX}/bin/vedar")
if(VEDAR_EXEC MATCHES "[^A-Za-z0-9/._+,:=@%~-]")
  set(VEDAR_EXEC "\"${VEDAR_EXEC}\"")  # a space, say
endif()
set(VEDAR_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
file(INSTALL "${OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
