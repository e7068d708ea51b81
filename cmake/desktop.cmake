# Desktop integration made at build time: the icon theme from our own SVG, the AppStream
# metadata and the manual page with this version in them, and the Debian copyright file.

set(QUILLO_RELEASE_DATE "2026-12-25" CACHE STRING "Release date of this version (YYYY-MM-DD)")
set(QUILLO_HOMEPAGE "https://example.org/quillo" CACHE STRING "The game's web page")
set(QUILLO_SCREENSHOTS_URL "${QUILLO_HOMEPAGE}/images" CACHE STRING
    "Where the pictures of docs/images are published, for the AppStream metadata")
set(QUILLO_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)

# hicolor/scalable/apps/quillo.svg and hicolor/SxS/apps/quillo.png
set(QUILLO_ICON_SOURCE ${CMAKE_SOURCE_DIR}/content/icon/quillo.svg)
set(QUILLO_ICON_SIZES 48 128 256)
set(QUILLO_ICON_THEME ${QUILLO_DESKTOP_OUT}/hicolor)
set(QUILLO_ICON_FILES ${QUILLO_ICON_THEME}/scalable/apps/quillo.svg)
foreach(size ${QUILLO_ICON_SIZES})
  list(APPEND QUILLO_ICON_FILES ${QUILLO_ICON_THEME}/${size}x${size}/apps/quillo.png)
endforeach()
string(REPLACE ";" "," QUILLO_ICON_SIZE_LIST "${QUILLO_ICON_SIZES}")
add_custom_command(
  OUTPUT ${QUILLO_ICON_FILES}
  COMMAND quillo-art --icon ${QUILLO_ICON_SOURCE} --palette ${CMAKE_SOURCE_DIR}/content/art/palette.json
          --sizes ${QUILLO_ICON_SIZE_LIST} --out ${QUILLO_ICON_THEME}
  DEPENDS quillo-art ${QUILLO_ICON_SOURCE} ${CMAKE_SOURCE_DIR}/content/art/palette.json
  COMMENT "Rendering the desktop icon"
  VERBATIM)

configure_file(${CMAKE_SOURCE_DIR}/packaging/quillo.metainfo.xml.in ${QUILLO_DESKTOP_OUT}/quillo.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quillo.6.in ${QUILLO_DESKTOP_OUT}/man/quillo.6 @ONLY)

# Manual and changelog compressed without names or time stamps, so the bytes are repeatable.
set(QUILLO_MANUAL_GZ ${QUILLO_DESKTOP_OUT}/quillo.6.gz)
set(QUILLO_CHANGELOG_GZ ${QUILLO_DESKTOP_OUT}/changelog.gz)
add_custom_command(
  OUTPUT ${QUILLO_MANUAL_GZ} ${QUILLO_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${QUILLO_DESKTOP_OUT}/man/quillo.6 > ${QUILLO_MANUAL_GZ}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${QUILLO_CHANGELOG_GZ}
  DEPENDS ${QUILLO_DESKTOP_OUT}/man/quillo.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")

# The licence in Debian's machine-readable copyright format: each text line indented by one
# space, empty lines written as " .".
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE QUILLO_LICENSE_LINES)
set(QUILLO_LICENSE_TEXT "")
foreach(line IN LISTS QUILLO_LICENSE_LINES)
  if(line STREQUAL "")
    string(APPEND QUILLO_LICENSE_TEXT " .\n")
  else()
    string(APPEND QUILLO_LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${QUILLO_DESKTOP_OUT}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

add_custom_target(desktop_files ALL DEPENDS ${QUILLO_ICON_FILES} ${QUILLO_MANUAL_GZ} ${QUILLO_CHANGELOG_GZ})
