# The page carries WenQuanYi Micro Hei cut down to the characters of content/i18n (5 MB whole,
# about 0.15 MB cut): web/subset-font remakes the cut whenever a text changes.
set(QUILLO_CJK_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The CJK font the page carries, cut to the game's characters (the desktop build's own file)")

# Adds a rule making OUT, the cut font, and a target NAME that builds it.
function(quillo_cjk_font_subset name out)
  find_program(QUILLO_PYFTSUBSET pyftsubset)
  if(NOT QUILLO_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset is missing (it cuts the page's CJK font): apt-get install fonttools, or run scripts/deps")
  endif()
  file(GLOB texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/i18n/*.json)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_SOURCE_DIR}/web/subset-font ${QUILLO_CJK_FONT} ${CMAKE_SOURCE_DIR}/content/i18n ${out}
    DEPENDS ${texts} ${CMAKE_SOURCE_DIR}/web/subset-font ${QUILLO_CJK_FONT}
    COMMENT "Cutting the CJK font to the game's characters"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${out})
endfunction()
