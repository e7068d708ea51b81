# The engine's layers, lowest first: core <- platform <- game <- app <- the entries. Each layer is
# one static library that sees only the headers of its own layer and those below (through an
# include root of its own, below), so an include that points the wrong way does not compile,
# and tests/layers checks the same order over every include, the game folders' order too.

set(QUILLO_LAYERS core platform game app)
set(QUILLO_LAYER_core_FOLDERS core)
set(QUILLO_LAYER_platform_FOLDERS platform)
# The game folders, each of which may include from those before it (docs/engine.md says why).
set(QUILLO_LAYER_game_FOLDERS audio display progress hints level level_ui rope mechanisms)
set(QUILLO_LAYER_app_FOLDERS app)
# Programs' entries sit above every layer.
set(QUILLO_ENTRY_SOURCES main.cpp game_main.cpp game_module.h platform/backend/web/web_main.cpp
    platform/backend/web/page_probe.cpp)

# A folder of links named after the given source folders: the one place a layer's headers are
# found from, so that a layer cannot reach the headers of a layer it does not link.
function(quillo_include_root root)
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The sources of the given folders under src/, entries and the browser's backend left out.
function(quillo_layer_sources out)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/src/platform/backend/web/")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One library per layer (the caller links each to the outside libraries it needs, which differ
# between the desktop and the browser); the settings store is a library of its own under the platform's, so
# that what needs only the store (`quillo settings`) links neither SDL nor fonts nor audio.
# A backend of its own adds PLATFORM_SOURCES and may leave out the desktop's (EXCLUDE).
function(quillo_add_layers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "PLATFORM_SOURCES;EXCLUDE")
  set(roots ${CMAKE_BINARY_DIR}/include_roots)

  quillo_layer_sources(core_sources ${QUILLO_LAYER_core_FOLDERS})
  add_library(quillo_core STATIC ${core_sources})
  quillo_include_root(${roots}/core ${QUILLO_LAYER_core_FOLDERS})
  target_include_directories(quillo_core PUBLIC ${roots}/core)

  quillo_layer_sources(store_sources platform/store)
  add_library(quillo_store STATIC ${store_sources})
  quillo_include_root(${roots}/store platform/store)
  target_include_directories(quillo_store PUBLIC ${roots}/store)
  target_link_libraries(quillo_store PUBLIC quillo_core)

  quillo_layer_sources(platform_sources ${QUILLO_LAYER_platform_FOLDERS})
  list(REMOVE_ITEM platform_sources ${store_sources} ${arg_EXCLUDE})
  add_library(quillo_platform STATIC ${platform_sources} ${arg_PLATFORM_SOURCES})
  quillo_include_root(${roots}/platform ${QUILLO_LAYER_platform_FOLDERS})
  target_include_directories(quillo_platform PUBLIC ${roots}/platform)
  target_link_libraries(quillo_platform PUBLIC quillo_store)

  quillo_layer_sources(game_sources ${QUILLO_LAYER_game_FOLDERS})
  add_library(quillo_game STATIC ${game_sources})
  quillo_include_root(${roots}/game ${QUILLO_LAYER_game_FOLDERS})
  target_include_directories(quillo_game PUBLIC ${roots}/game)
  target_link_libraries(quillo_game PUBLIC quillo_platform)

  quillo_layer_sources(app_sources ${QUILLO_LAYER_app_FOLDERS})
  add_library(quillo_app STATIC ${app_sources})
  quillo_include_root(${roots}/app ${QUILLO_LAYER_app_FOLDERS})
  target_include_directories(quillo_app PUBLIC ${roots}/app)
  target_link_libraries(quillo_app PUBLIC quillo_game)

  # The desktop game is a module the `quillo` program loads, so every layer must be able to
  # go into a shared object.
  if(NOT EMSCRIPTEN)
    set_target_properties(quillo_core quillo_store quillo_platform quillo_game quillo_app PROPERTIES
      POSITION_INDEPENDENT_CODE ON)
  endif()

  # Everything, for the programs built on the whole game (tests, benchmarks, fuzz targets).
  add_library(quillo_engine INTERFACE)
  target_link_libraries(quillo_engine INTERFACE quillo_app)
endfunction()

# Where a build of the source tree finds its content and assets, for the targets that ask.
function(quillo_build_paths target scope)
  target_compile_definitions(${target} ${scope}
    QUILLO_SOURCE_CONTENT="${CMAKE_SOURCE_DIR}/content"
    QUILLO_BUILD_ASSETS="${CMAKE_BINARY_DIR}/assets"
    QUILLO_BUILD_DIR="${CMAKE_BINARY_DIR}")
endfunction()
