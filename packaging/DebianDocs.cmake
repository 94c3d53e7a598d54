# Run by CPack on the staged tree before it is packed: adds the copyright file and the changelog
# Debian wants in every package's documents, and compresses the manual page as Debian does.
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
