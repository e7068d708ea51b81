# The browser build (included by the top CMakeLists.txt under emcmake): the same engine and
# game, with the web backend in place of the desktop window loop and fontconfig, linked to the
# libraries scripts/web-libs built into QUILLO_WEB_PREFIX, and the content, the baked assets of
# a native build (QUILLO_WEB_ASSETS) and the game's fonts packed into one preloaded data file.

set(QUILLO_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed the browser libraries")
set(QUILLO_WEB_ASSETS "" CACHE PATH "The assets folder of a native build (atlases, clips, baked scenes)")
set(QUILLO_WEB_FONTS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf;/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
    CACHE STRING "The font files the page carries (the desktop build's own fonts)")
if(NOT QUILLO_WEB_PREFIX OR NOT QUILLO_WEB_ASSETS)
  message(FATAL_ERROR "The browser build needs QUILLO_WEB_PREFIX and QUILLO_WEB_ASSETS: run scripts/web")
endif()

file(GLOB_RECURSE QUILLO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# The desktop's entry and its fontconfig font lookup; the browser has an entry and a lookup
# over the bundled font files of its own.
list(REMOVE_ITEM QUILLO_SOURCES ${CMAKE_SOURCE_DIR}/src/main.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/text/font_resolver.cpp)
list(FILTER QUILLO_SOURCES EXCLUDE REGEX "/src/platform/backend/web/web_main\\.cpp$")

add_library(quillo_engine STATIC ${QUILLO_SOURCES})
target_include_directories(quillo_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(quillo_engine SYSTEM PUBLIC ${QUILLO_WEB_PREFIX}/include ${QUILLO_WEB_PREFIX}/include/SDL2
                           ${QUILLO_WEB_PREFIX}/include/freetype2 ${QUILLO_WEB_PREFIX}/include/fribidi)
target_compile_definitions(quillo_engine PUBLIC
  QUILLO_VERSION="${PROJECT_VERSION}"
  QUILLO_SOURCE_CONTENT="/content"
  QUILLO_BUILD_ASSETS="/assets"
  QUILLO_BUILD_DIR="/"
  QUILLO_BUNDLED_FONTS="/fonts")
# Emscripten's libc++ offers coroutines only as <experimental/coroutine>, and says so loudly.
target_compile_options(quillo_engine PUBLIC -Wno-deprecated-experimental-coroutine)

set(QUILLO_WEB_LIBS SDL2_mixer vorbisfile vorbis ogg SDL2_ttf harfbuzz freetype SDL2_image png16 z SDL2 box2d
    fribidi sqlite3)
foreach(lib ${QUILLO_WEB_LIBS})
  target_link_libraries(quillo_engine PUBLIC ${QUILLO_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

add_executable(quillo ${CMAKE_SOURCE_DIR}/src/platform/backend/web/web_main.cpp)
set_target_properties(quillo PROPERTIES SUFFIX ".html")
target_link_libraries(quillo PRIVATE quillo_engine)

# What the page carries: content without its authoring sources, the baked assets (the clips
# as Ogg Vorbis), the fonts.
set(QUILLO_WEB_DATA ${CMAKE_BINARY_DIR}/data)
# SHELL: keeps CMake from merging the repeated --preload-file words into one.
set(QUILLO_WEB_PACK "SHELL:--preload-file ${QUILLO_WEB_DATA}/content@/content"
    "SHELL:--preload-file ${QUILLO_WEB_DATA}/assets@/assets")
foreach(font ${QUILLO_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND QUILLO_WEB_PACK "SHELL:--preload-file ${font}@/fonts/${name}")
endforeach()
add_custom_target(quillo_web_data
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUILLO_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLO_WEB_DATA}/content
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${QUILLO_WEB_DATA}/content
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUILLO_WEB_DATA}/content/art ${QUILLO_WEB_DATA}/content/sound
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUILLO_WEB_ASSETS} ${QUILLO_WEB_DATA}/assets
  COMMAND ${CMAKE_SOURCE_DIR}/web/encode-sounds ${QUILLO_WEB_DATA}/assets/sound
  COMMENT "Gathering the page's data")
add_dependencies(quillo quillo_web_data)

target_link_options(quillo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  # SDL's audio calls back through dynCall.
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap,UTF8ToString,dynCall] -sDYNCALLS=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/audio-start.js"
  ${QUILLO_WEB_PACK})
set_property(TARGET quillo APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
             ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/audio-start.js)
# The fontconfig handle in FontResolver's header has no use where fontconfig is absent.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/backend/web/bundled_font_resolver.cpp
                            PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
