# The subsystems of the game, one static library each, and the directions in
# which they may use each other and the outside libraries. This table is the
# one place those directions live: fight_subsystem() links each library only
# to the ones its row names, and each library sees only the headers of itself
# and of what it links (its own include root holds a link to its folder
# alone), so a wrong #include "..." does not compile, in a source file or in a
# header: every header without a source of its own beside it is also compiled
# alone within its own library (<name>_headers), so one that only higher
# libraries include is held to its row too. Outside headers (<...>) live in /usr/include, open to every
# library, so the compiler cannot hold them to a row; tests/LayeringTest.cpp
# reads the rows and the families below from the build and fails on any
# include in src/ or tools/ outside them.

set(FIGHT_LAYER_TABLE "${CMAKE_BINARY_DIR}/layers.txt")
file(WRITE ${FIGHT_LAYER_TABLE} "# row: name folder uses... | outside...; family: name header-pattern...  (written by cmake/Subsystems.cmake)\n")

# fight_outside(FAMILY PATTERN...): the headers of one outside library (a
# pattern ending in * matches a path prefix). Headers of no family with no
# extension are the C++ standard library, allowed everywhere; any other
# header must belong to a family.
function(fight_outside family)
  string(JOIN " " patterns ${ARGN})
  file(APPEND ${FIGHT_LAYER_TABLE} "family ${family} ${patterns}\n")
endfunction()
fight_outside(posix      unistd.h fcntl.h dirent.h signal.h poll.h dlfcn.h stdlib.h sys/*)
fight_outside(box2d      box2d/*)
fight_outside(json       nlohmann/*)
fight_outside(sdl        SDL*)
fight_outside(openal     AL/*)
fight_outside(sndfile    sndfile.h)
fight_outside(png        png.h)
fight_outside(cli11      CLI/*)
fight_outside(emscripten emscripten.h emscripten/*)
fight_outside(benchmark  benchmark/*)

# fight_row(NAME FOLDER USES... | OUTSIDE...): one line of the table.
function(fight_row name folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "USES;OUTSIDE")
  string(JOIN " " uses ${ARG_USES})
  string(JOIN " " outside ${ARG_OUTSIDE})
  file(APPEND ${FIGHT_LAYER_TABLE} "row ${name} ${folder} ${uses} | ${outside}\n")
endfunction()

# fight_leave_out_rooms(LIST FOLDER...): drops from LIST (paths relative to
# src/) the files under any FOLDER.
function(fight_leave_out_rooms list)
  set(kept)
  foreach(file ${${list}})
    set(inside FALSE)
    foreach(room ${ARGN})
      string(FIND "${file}" "${room}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

# fight_subsystem(NAME FOLDER [USES lib...] [LINKS target...] [OUTSIDE family...] [SOURCES file...])
#   NAME     library target; FOLDER under src/ (its subfolders included, but
#            for those that are libraries of their own: declare those first)
#   USES     subsystems whose headers and code this one may use
#   LINKS    outside libraries (Box2D, SDL, ...)
#   OUTSIDE  families of outside headers its files may include (fight_outside)
#   SOURCES  extra (generated) sources
function(fight_subsystem name folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "USES;LINKS;OUTSIDE;SOURCES")
  # A sub-folder that is a library of its own (src/game/replay in src/game)
  # is compiled there alone, sources and headers; one declared after its
  # parent would be compiled twice, so that order is refused.
  get_property(claimed GLOBAL PROPERTY FIGHT_SUBSYSTEM_FOLDERS)
  set(rooms)
  foreach(other ${claimed})
    string(FIND "${folder}/" "${other}/" at)
    if(at EQUAL 0)
      message(FATAL_ERROR "fight_subsystem(${name} ${folder}): declare it before src/${other}, which holds it")
    endif()
    string(FIND "${other}/" "${folder}/" at)
    if(at EQUAL 0)
      list(APPEND rooms ${other})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY FIGHT_SUBSYSTEM_FOLDERS ${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  fight_leave_out_rooms(sources ${rooms})
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/src/)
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
  # A parent's shows its rooms' headers too; the layering test holds it to the
  # rooms its row reaches.
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_LINKS})
  fight_row(${name} src/${folder} USES ${ARG_USES} OUTSIDE ${ARG_OUTSIDE})
  # Each header alone, with this library's include roots and nothing more:
  # unoptimised, since only the parse is wanted.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  # The browser's own sources and shims are held to their rows by the native
  # build's layering test.
  list(FILTER headers EXCLUDE REGEX "(^|/)(web|webcompat)/")
  fight_leave_out_rooms(headers ${rooms})
  # The fuzz and web builds compile what they link, nothing more.
  if(headers AND NOT EMSCRIPTEN AND NOT FIGHT_FUZZ)
    set(alone)
    foreach(header ${headers})
      # A header with its own source beside it is compiled with this
      # library's roots already; the others only higher libraries may include.
      string(REGEX REPLACE "\\.h$" ".cpp" beside ${CMAKE_SOURCE_DIR}/src/${header})
      if(EXISTS ${beside})
        continue()
      endif()
      set(unit ${CMAKE_BINARY_DIR}/headers_alone/${header}.cpp)
      if(NOT EXISTS ${unit})
        file(WRITE ${unit} "#include \"${header}\"\n")
      endif()
      list(APPEND alone ${unit})
    endforeach()
    if(alone)
      add_library(${name}_headers OBJECT ${alone})
      target_link_libraries(${name}_headers PRIVATE ${name})
      target_compile_options(${name}_headers PRIVATE -O0 -g0)
    endif()
  endif()
endfunction()
