# The Debian package (`make deb`): CPack's DEB generator over the very install above, with the
# prefix /usr. It packages the tree the build already has, so making the package takes seconds;
# a debian/ folder and dpkg-buildpackage would build the whole game once more from a clean tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rolvanes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Rolvanes developers")
set(CPACK_PACKAGE_CONTACT "The Rolvanes developers <rolvanes@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soft-body tank driving game")
set(CPACK_PACKAGE_DESCRIPTION
  "Rolvanes is a side-scrolling driving game. The tank is soft: ten particles held\n"
  "together by springs, so it rolls, bounces, squashes and tips over. Drive it\n"
  "through twelve levels of hills, gaps, ice, sand, rope bridges and moving\n"
  "platforms against a two-minute clock, with keyboard, gamepad or touch screen.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from the binary itself (dpkg-shlibdeps); the font and the browser opener are
# reached at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What Debian asks of every package beyond the install: the copyright file and a changelog.
set(CPACK_ROLVANES_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_ROLVANES_COPYRIGHT ${CMAKE_CURRENT_LIST_DIR}/copyright)
set(CPACK_ROLVANES_RELEASE_DATE ${ROLVANES_RELEASE_DATE})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
