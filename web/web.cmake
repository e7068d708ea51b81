# The browser build (included by the top CMakeLists.txt under emcmake): the same engine and
# game, with the web backend in place of the desktop window loop and fontconfig, linked to the
# libraries scripts/web-libs built into QUILLO_WEB_PREFIX, and the content, the baked assets of
# a native build (QUILLO_WEB_ASSETS) and the game's fonts packed into one preloaded data file.

set(QUILLO_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed the browser libraries")
set(QUILLO_WEB_ASSETS "" CACHE PATH "The assets folder of a native build (atlases, clips, baked scenes)")
set(QUILLO_WEB_FONTS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE STRING "The font files the page carries whole (the desktop build's own fonts)")
include(${CMAKE_SOURCE_DIR}/cmake/cjk_font_subset.cmake)
if(NOT QUILLO_WEB_PREFIX OR NOT QUILLO_WEB_ASSETS)
  message(FATAL_ERROR "The browser build needs QUILLO_WEB_PREFIX and QUILLO_WEB_ASSETS: run scripts/web")
endif()

# The same layers as the desktop's (cmake/layers.cmake), with the browser's backend in the
# platform in place of the desktop's fontconfig font lookup, and an entry of its own.
include(${CMAKE_SOURCE_DIR}/cmake/layers.cmake)
set(web_backend ${CMAKE_SOURCE_DIR}/src/platform/backend/web)
quillo_add_layers(
  PLATFORM_SOURCES ${web_backend}/browser_page.cpp ${web_backend}/bundled_font_resolver.cpp
  EXCLUDE ${CMAKE_SOURCE_DIR}/src/platform/text/font_resolver.cpp)
target_include_directories(quillo_core SYSTEM PUBLIC ${QUILLO_WEB_PREFIX}/include ${QUILLO_WEB_PREFIX}/include/SDL2
                           ${QUILLO_WEB_PREFIX}/include/freetype2 ${QUILLO_WEB_PREFIX}/include/fribidi)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/sim_command.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUILLO_VERSION="${PROJECT_VERSION}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/app/game_data.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUILLO_SOURCE_CONTENT="/content" QUILLO_BUILD_ASSETS="/assets" QUILLO_BUILD_DIR="/")
set_property(SOURCE ${web_backend}/bundled_font_resolver.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUILLO_BUNDLED_FONTS="/fonts")
# Emscripten's libc++ offers coroutines only as <experimental/coroutine>, and says so loudly.
target_compile_options(quillo_core PUBLIC -Wno-deprecated-experimental-coroutine)

target_link_libraries(quillo_store PUBLIC ${QUILLO_WEB_PREFIX}/lib/libsqlite3.a)
set(QUILLO_WEB_BOX2D "${QUILLO_WEB_PREFIX}/lib/libbox2d.a" CACHE FILEPATH
    "Box2D for the browser (scripts/web --O2 takes one built at -O2)")
set(QUILLO_WEB_LIBS SDL2_mixer vorbisfile vorbis ogg SDL2_ttf harfbuzz freetype SDL2_image png16 z SDL2)
foreach(lib ${QUILLO_WEB_LIBS})
  target_link_libraries(quillo_platform PUBLIC ${QUILLO_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()
target_link_libraries(quillo_platform PUBLIC ${QUILLO_WEB_BOX2D} ${QUILLO_WEB_PREFIX}/lib/libfribidi.a)

add_executable(quillo ${web_backend}/web_main.cpp ${web_backend}/page_probe.cpp)
set_target_properties(quillo PROPERTIES SUFFIX ".html")
target_link_libraries(quillo PRIVATE quillo_app)

# What the page carries: content without its authoring sources, the baked assets (the clips
# as Ogg Vorbis), the fonts.
set(QUILLO_WEB_DATA ${CMAKE_BINARY_DIR}/data)
# The data is packed at link time: the list of its files' hashes, rewritten only when one
# changes, tells the link when to pack it again.
set(QUILLO_WEB_DATA_LIST ${CMAKE_BINARY_DIR}/data-files.sha1)
# SHELL: keeps CMake from merging the repeated --preload-file words into one.
set(QUILLO_WEB_PACK "SHELL:--preload-file ${QUILLO_WEB_DATA}/content@/content"
    "SHELL:--preload-file ${QUILLO_WEB_DATA}/assets@/assets")
foreach(font ${QUILLO_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND QUILLO_WEB_PACK "SHELL:--preload-file ${font}@/fonts/${name}")
endforeach()
set(QUILLO_WEB_CJK_CUT ${CMAKE_BINARY_DIR}/fonts/wqy-microhei.ttf)
quillo_cjk_font_subset(quillo_web_cjk_font ${QUILLO_WEB_CJK_CUT})
list(APPEND QUILLO_WEB_PACK "SHELL:--preload-file ${QUILLO_WEB_CJK_CUT}@/fonts/wqy-microhei.ttf")
add_custom_target(quillo_web_data
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUILLO_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLO_WEB_DATA}/content
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${QUILLO_WEB_DATA}/content
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUILLO_WEB_DATA}/content/art ${QUILLO_WEB_DATA}/content/sound
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUILLO_WEB_ASSETS} ${QUILLO_WEB_DATA}/assets
  COMMAND ${CMAKE_SOURCE_DIR}/web/encode-sounds ${QUILLO_WEB_DATA}/assets/sound
  COMMAND ${CMAKE_COMMAND} -DDATA=${QUILLO_WEB_DATA} -DLIST=${QUILLO_WEB_DATA_LIST}
          -P ${CMAKE_SOURCE_DIR}/web/data-list.cmake
  BYPRODUCTS ${QUILLO_WEB_DATA_LIST}
  COMMENT "Gathering the page's data")
add_dependencies(quillo quillo_web_data quillo_web_cjk_font)

target_link_options(quillo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  # SDL's audio calls back through dynCall.
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap,UTF8ToString,dynCall] -sDYNCALLS=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/audio-start.js"
  ${QUILLO_WEB_PACK})
set_property(TARGET quillo APPEND PROPERTY LINK_DEPENDS ${QUILLO_WEB_DATA_LIST} ${QUILLO_WEB_FONTS}
             ${QUILLO_WEB_CJK_CUT} ${CMAKE_SOURCE_DIR}/web/shell.html
             ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/audio-start.js)
# The fontconfig handle in FontResolver's header has no use where fontconfig is absent.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/backend/web/bundled_font_resolver.cpp
                            PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
