# The Debian package (`scripts/package`, or `cpack -G DEB` in a build tree): what
# `cmake --install` puts in place, under /usr, with the runtime libraries found by
# dpkg-shlibdeps and the fonts the labels are drawn with.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillo developers")
set(CPACK_PACKAGE_CONTACT "The Quillo developers <quillo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game with chain ropes, belts and sliders")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUILLO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Joined with what dpkg-shlibdeps finds: fontconfig chooses among these by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
# The long description; CPack indents it below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "In every level of Quillo a few toys must be brought into the goal by the
machines around them: chain ropes that run forwards or backwards along their
course, conveyor belts, velocity belts, sliders and a three-position stick.
It is laid out for portrait screens and plays with touch or a mouse.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian_layout.cmake)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
