# The browser build: Debian's emscripten (3.1.6) configured through emcmake,
# linking the libraries scripts/web/build-deps.sh built from Debian's source
# packages into FIGHT_WEB_PREFIX. play.sh --web and test.sh configure it in
# build-web/. It makes
#   build-web/headless/fightgame.js  the same program for node, with the native
#                                    binary's flags (files through NODERAWFS)
#   build-web/site/                  the page: index.html, .js, .wasm, .data
# No threads (a page without cross-origin isolation has no shared memory), no
# tail calls (older engines refuse a module with them), no dlopen, no fork.

set(FIGHT_WEB_PREFIX "" CACHE PATH "the prefix scripts/web/build-deps.sh printed")
if(NOT EXISTS "${FIGHT_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "FIGHT_WEB_PREFIX (${FIGHT_WEB_PREFIX}) is not a finished scripts/web/build-deps.sh prefix")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${FIGHT_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${FIGHT_WEB_PREFIX}")
# emscripten's sysroot holds an SDL2 config of its own that turns on its
# ports (a download); ours is named outright.
set(SDL2_DIR "${FIGHT_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built by build-deps.sh" FORCE)
# The host's .pc files would bring in glibc's headers.
set(ENV{PKG_CONFIG_LIBDIR} "${FIGHT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Where libc++ 13 lacks a piece the engine uses (<coroutine>, floating-point
# charconv, std::atomic<std::shared_ptr>), a header of the same name fills it in.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/webcompat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
set(FIGHT_TESTS OFF)  # the tests run natively; ctest there runs this build's checks

# The desktop sources that need what the browser has not: their web/ versions
# replace them (libsndfile -> the engine's WAV reader, libpng -> the canvas
# gives screenshots, the ALSA setup -> nothing to set).
set(FIGHT_NATIVE_ONLY
    ${CMAKE_SOURCE_DIR}/src/desktop/SndfileClipLoader.cpp
    ${CMAKE_SOURCE_DIR}/src/desktop/PngFile.cpp
    ${CMAKE_SOURCE_DIR}/src/desktop/OpenAlEnvironment.cpp)
# emscripten's own OpenAL (over Web Audio).
add_library(fight_web_openal INTERFACE)
target_link_options(fight_web_openal INTERFACE -lopenal)
set(FIGHT_DESKTOP_LINKS fight_web_openal)
# The page finds its files in one folder of its own file system (see
# src/paths/BuildPaths.cpp.in); node reads the build tree's.
set(FIGHT_PACKED_SHARE /game)

# The prefix's SDL2 and SDL2_ttf are static builds, named <lib>::<lib>-static;
# freetype reads compressed fonts through zlib, which CMake's FindFreetype
# does not know of.
macro(fight_web_libraries)
  find_package(ZLIB REQUIRED)
  set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  foreach(lib SDL2 SDL2_ttf)
    if(NOT TARGET ${lib}::${lib})
      add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
  endforeach()
endmacro()

set(FIGHT_SITE_SHELL "" CACHE FILEPATH "the page around the canvas (emscripten's default when empty)")

function(fight_web_targets)
  # The site's sources and link line, in one place: the browser host fills them.
  set(FIGHT_SITE_SOURCES ${CMAKE_SOURCE_DIR}/src/desktop/main.cpp)
  set(FIGHT_SITE_LINK_OPTIONS
      -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2 -lidbfs.js -sMINIFY_HTML=0  # no htmlmin in Debian
      # The game's files, packed into index.data under FIGHT_PACKED_SHARE
      # ("SHELL:" keeps CMake from folding the repeated flags into one).
      "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@${FIGHT_PACKED_SHARE}/data"
      "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/README.md"
      "SHELL:--preload-file ${CMAKE_BINARY_DIR}/site-audio@${FIGHT_PACKED_SHARE}/audio"
      "SHELL:--exclude-file ${CMAKE_BINARY_DIR}/site-audio/clips.stamp"
      "SHELL:--preload-file ${FIGHT_FONT}@${FIGHT_PACKED_SHARE}/DejaVuSans.ttf")

  # Build-time tools run under node and reach the real files.
  foreach(tool synth_main make_icon)
    if(TARGET ${tool})
      target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
    endif()
  endforeach()

  # The headless build for node.
  set_target_properties(fightgame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/headless)
  # The symbol map names what the module holds, for the checks (cmake/WebTests.cmake).
  target_link_options(fightgame PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 --emit-symbol-map)

  # The charconv shim's table, run under node by the native tests (cmake/WebTests.cmake).
  add_executable(charconv_table ${CMAKE_SOURCE_DIR}/tests/web/charconv_table.cpp)
  set_target_properties(charconv_table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(charconv_table PRIVATE -sENVIRONMENT=node)

  # A module with tail calls, which web.no_return_call.sees_them expects the check to refuse.
  add_executable(tail_call_fixture ${CMAKE_SOURCE_DIR}/tests/web/tail_call_fixture.cpp)
  set_target_properties(tail_call_fixture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_compile_options(tail_call_fixture PRIVATE -O0 -mtail-call)
  target_link_options(tail_call_fixture PRIVATE -O0 -mtail-call -sENVIRONMENT=node)
  # ... and one that creates a thread, for web.no_threads.sees_them.
  add_executable(thread_fixture ${CMAKE_SOURCE_DIR}/tests/web/thread_fixture.cpp)
  set_target_properties(thread_fixture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(thread_fixture PRIVATE -sENVIRONMENT=node --emit-symbol-map)
  # Built with the headless program, as its checks' witnesses.
  add_dependencies(fightgame tail_call_fixture thread_fixture)

  # The phone's clips: the synthesiser's, at half the rate and in mono.
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/site-audio/clips.stamp
    COMMAND synth_main --phone ${CMAKE_BINARY_DIR}/site-audio
    DEPENDS synth_main
    COMMENT "Synthesising the phone's clips into ${CMAKE_BINARY_DIR}/site-audio"
    VERBATIM)
  add_custom_target(site_audio DEPENDS ${CMAKE_BINARY_DIR}/site-audio/clips.stamp)

  # The site.
  add_executable(fightgame_site ${FIGHT_SITE_SOURCES})
  target_link_libraries(fightgame_site PRIVATE desktop)
  set_target_properties(fightgame_site PROPERTIES OUTPUT_NAME index SUFFIX .html
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
  target_link_options(fightgame_site PRIVATE ${FIGHT_SITE_LINK_OPTIONS} --emit-symbol-map)
  # The symbol map is for the checks, not for the page's visitors.
  add_custom_command(TARGET fightgame_site POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rename ${CMAKE_BINARY_DIR}/site/index.html.symbols ${CMAKE_BINARY_DIR}/site.symbols
    VERBATIM)
  if(FIGHT_SITE_SHELL)
    target_link_options(fightgame_site PRIVATE --shell-file ${FIGHT_SITE_SHELL})
    set_property(TARGET fightgame_site APPEND PROPERTY LINK_DEPENDS ${FIGHT_SITE_SHELL})
  endif()
  add_dependencies(fightgame_site site_audio)
  # Relink when the packed files change.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET fightgame_site APPEND PROPERTY LINK_DEPENDS ${data_files}
               ${CMAKE_BINARY_DIR}/site-audio/clips.stamp)
endfunction()
