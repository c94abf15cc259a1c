# The sanitizer build parses the standard library's most used headers once a
# target (a precompiled header) instead of once a file: 0.6-0.7 of the 2-5
# CPU-seconds each file takes there. Only there: the Release and browser
# builds compile each file with what it includes and nothing more, so a file
# that forgets an #include still fails to build in them. The units that
# compile a header alone (<name>_headers) stay out, and so do targets with an
# optimisation level of their own (a header precompiled at another level is
# refused) and targets of fewer than ten files (the header costs about what
# it saves there).

set(FIGHT_PRECOMPILED_STD <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory>
    <optional> <ostream> <string> <string_view> <unordered_map> <utility> <vector>)

function(fight_precompile_std)
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(everywhere DIRECTORY ${dir} PROPERTY COMPILE_OPTIONS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(own ${target} PRECOMPILE_HEADERS)
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(options AND everywhere)
        list(REMOVE_ITEM options ${everywhere})  # the build's own level is every target's
      endif()
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources count)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "_headers$" OR own
         OR options MATCHES "(^|;)-O" OR count LESS 10)
        continue()
      endif()
      target_precompile_headers(${target} PRIVATE ${FIGHT_PRECOMPILED_STD})
      # A file built at a level of its own parses the headers itself.
      foreach(src ${sources})
        get_source_file_property(level ${src} DIRECTORY ${dir} COMPILE_OPTIONS)
        if(level MATCHES "(^|;)-O")
          set_source_files_properties(${src} DIRECTORY ${dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
