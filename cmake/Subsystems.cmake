# The subsystems of the game, one static library each, and the directions in
# which they may use each other. This table is the one place those directions
# live: fight_subsystem() links each library only to the ones its row names,
# and each library sees only the headers of itself and of what it links (its
# own include root holds a link to its folder alone), so a wrong #include does
# not compile. tests/LayeringTest.cpp reads the same rows from the build and
# fails on any #include in src/ outside them.

set(FIGHT_LAYER_TABLE "${CMAKE_BINARY_DIR}/layers.txt")
file(WRITE ${FIGHT_LAYER_TABLE} "# name folder uses...  (written by cmake/Subsystems.cmake)\n")

# fight_subsystem(NAME FOLDER [USES lib...] [LINKS target...] [SOURCES file...])
#   NAME     library target; FOLDER under src/ (its subfolders included)
#   USES     subsystems whose headers and code this one may use
#   LINKS    outside libraries (Box2D, SDL, ...)
#   SOURCES  extra (generated) sources
function(fight_subsystem name folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "USES;LINKS;SOURCES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  # Sources in a web/ subfolder build for the browser alone; the ones listed in
  # FIGHT_NATIVE_ONLY (cmake/Web.cmake) are left out of it.
  if(EMSCRIPTEN)
    list(REMOVE_ITEM sources ${FIGHT_NATIVE_ONLY})
  else()
    list(FILTER sources EXCLUDE REGEX "/src/${folder}/(.*/)?web/[^/]*$")
  endif()
  add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  # The include root of this library: include/<name>/<folder> -> src/<folder>.
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_LINKS})
  string(JOIN " " uses ${ARG_USES})
  file(APPEND ${FIGHT_LAYER_TABLE} "${name} ${folder} ${uses}\n")
endfunction()
