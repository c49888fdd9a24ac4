# The include check: cmake -DSOURCE_DIR=<repo> -DRULES=<build>/include-rules.txt -P check_includes.cmake
#
# - a file of src/platform/<module> includes only platform headers of its own module and of the
#   modules the rules table lets it name (the table comes from src/CMakeLists.txt);
# - platform code never includes game code;
# - a file of a game folder src/<folder> includes game headers only of its own folder and of the
#   folders the table lets it name (folders name only folders declared before them, so there are no
#   loops: task code reaches the level manager only through the task report of src/task);
# - game code (every other folder of src) never includes a module's detail/ headers, and declares
#   each field and method once, by its member (no name written beside it: `.field<&T::x>("x")`).
# Every finding is one line "file:line: what"; any finding fails the check.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repo> -DRULES=<include-rules.txt> -P check_includes.cmake")
endif()

file(STRINGS ${RULES} rule_lines)
set(modules)
set(folders)
foreach(line IN LISTS rule_lines)
  if(line MATCHES "^([a-z0-9_]+):(.*)$")
    set(module ${CMAKE_MATCH_1})
    separate_arguments(allowed UNIX_COMMAND "${CMAKE_MATCH_2}")
    list(APPEND modules ${module})
    set(allowed_${module} ${module} ${allowed})
  elseif(line MATCHES "^game ([a-z0-9_]+):(.*)$")
    set(folder ${CMAKE_MATCH_1})
    separate_arguments(allowed UNIX_COMMAND "${CMAKE_MATCH_2}")
    list(APPEND folders ${folder})
    set(game_allowed_${folder} ${folder} ${allowed})
  endif()
endforeach()

set(findings)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  set(owner "")
  if(file MATCHES "^src/platform/([^/]+)/")
    set(owner ${CMAKE_MATCH_1})
    if(NOT owner IN_LIST modules)
      list(APPEND findings "${file}: platform/${owner} is not an engine module of src/CMakeLists.txt")
      continue()
    endif()
  endif()
  set(folder "")
  if(NOT owner AND file MATCHES "^src/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
    if(NOT folder IN_LIST folders)
      list(APPEND findings "${file}: ${folder}/ is not a game folder of src/CMakeLists.txt")
      continue()
    endif()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT owner AND line MATCHES "(field|method)<&[A-Za-z0-9_:]+>\\(\"")
      list(APPEND findings
           "${file}:${number}: game code writes a name beside its member: declare it once as fields<&T::x>(), field<&T::x>(flags) or methods<&T::M>()")
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    if(owner)
      if(NOT included MATCHES "^platform/([^/]+)/")
        list(APPEND findings "${file}:${number}: engine code includes \"${included}\", which is not an engine header")
      elseif(NOT CMAKE_MATCH_1 IN_LIST allowed_${owner})
        list(JOIN allowed_${owner} ", " allowed_text)
        list(APPEND findings
             "${file}:${number}: includes \"${included}\", but platform/${owner} may include only ${allowed_text}")
      endif()
    elseif(included MATCHES "^platform/[^/]+/detail/")
      list(APPEND findings "${file}:${number}: game code includes the engine internal \"${included}\"")
    elseif(folder AND included MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST folders)
      if(NOT CMAKE_MATCH_1 IN_LIST game_allowed_${folder})
        list(JOIN game_allowed_${folder} ", " allowed_text)
        list(APPEND findings
             "${file}:${number}: includes \"${included}\", but ${folder}/ may include only ${allowed_text}")
      endif()
    endif()
  endforeach()
endforeach()

if(findings)
  list(LENGTH findings count)
  list(JOIN findings "\n" text)
  message("${text}")
  message(FATAL_ERROR "include check: ${count} finding(s)")
endif()
message(STATUS "include check: ok")
