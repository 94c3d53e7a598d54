# Run by CPack on the staged tree before it is packed, to make it a Debian package: the copyright
# file and the changelog every package carries, the manual page compressed, and the game's binary
# in /usr/games, where Debian keeps games.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(CPACK_SET_DESTDIR)
  string(APPEND root "${CPACK_PACKAGING_INSTALL_PREFIX}")
endif()
set(doc "${root}/${CPACK_ROLVANES_DOC_DIR}")
if(NOT EXISTS "${doc}/README.md")
  message(FATAL_ERROR "the staged documents are not in ${doc}")
endif()
file(COPY_FILE "${CPACK_ROLVANES_COPYRIGHT}" "${doc}/copyright")

execute_process(COMMAND date -u -R -d "${CPACK_ROLVANES_RELEASE_DATE}"
  OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${doc}/changelog"
  "rolvanes (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${when}\n")
file(GLOB pages "${root}/share/man/man*/*.[0-9]")
foreach(file "${doc}/changelog" ${pages})
  # -n: no name or time stamp inside, so the package is the same on every build.
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/rolvanes" "${root}/games/rolvanes")
file(GLOB left "${root}/bin/*")
if(left)
  message(FATAL_ERROR "more than the game in bin: ${left}")
endif()
file(REMOVE_RECURSE "${root}/bin")
# The menu starts the game by its path: /usr/games is on a player's PATH on Debian, but not
# necessarily on every session's.
file(GLOB entries "${root}/share/applications/*.desktop")
foreach(entry ${entries})
  file(READ "${entry}" text)
  string(REPLACE "\nExec=rolvanes\n" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/rolvanes\n" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()
