# Runs one fuzz target: its seeds (files matching the SEEDS globs under SOURCE) copied into a seed
# folder, new inputs kept in a corpus folder (fresh for a test run), crashes written beside them.
# Fails on any crash, leak, hang or sanitizer report; on success prints and keeps a one-line summary.
#   cmake -DFUZZER=... -DNAME=... -DSOURCE=... -DSEEDS=glob;... -DDICT=file|"" -DWORK=dir
#         [-DSECONDS=n (else $FUZZ_SECONDS, else 600)] -DFRESH=ON|OFF -P run_fuzzer.cmake
if(NOT SECONDS)
  if(DEFINED ENV{FUZZ_SECONDS})
    set(SECONDS $ENV{FUZZ_SECONDS})
  else()
    set(SECONDS 600)
  endif()
endif()

set(seeds ${WORK}/${NAME}-seeds)
file(REMOVE_RECURSE ${seeds})
file(MAKE_DIRECTORY ${seeds})
set(index 0)
foreach(glob IN LISTS SEEDS)
  file(GLOB_RECURSE files ${SOURCE}/${glob})
  list(FILTER files EXCLUDE REGEX "\\.schema\\.json$")
  foreach(file IN LISTS files)
    get_filename_component(base ${file} NAME)
    math(EXPR index "${index} + 1")
    configure_file(${file} ${seeds}/${index}-${base} COPYONLY)
  endforeach()
endforeach()

set(corpus ${WORK}/${NAME}-corpus)
if(FRESH)
  set(corpus ${WORK}/${NAME}-test-corpus)
  file(REMOVE_RECURSE ${corpus})
endif()
file(MAKE_DIRECTORY ${corpus})

set(options -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2560 -print_final_stats=1
    -artifact_prefix=${WORK}/${NAME}-)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${corpus} ${seeds}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" runs "${output}")
set(runs ${CMAKE_MATCH_1})
string(REGEX MATCH "stat::average_exec_per_sec: *([0-9]+)" rate "${output}")
set(rate ${CMAKE_MATCH_1})
string(REGEX MATCHALL "#[0-9]+[^\n]*cov: *[0-9]+" progress "${output}")
set(coverage 0)
if(progress)
  list(GET progress -1 last)
  string(REGEX MATCH "cov: *([0-9]+)" coverage "${last}")
  set(coverage ${CMAKE_MATCH_1})
endif()

if(NOT result EQUAL 0)
  message("${output}")
  message(FATAL_ERROR "fuzz ${NAME}: failed after ${runs} runs; the input is kept as ${WORK}/${NAME}-*")
endif()
set(summary "fuzz ${NAME}: ${runs} runs in ${SECONDS} s, ${rate} exec/s, ${coverage} edges covered")
file(WRITE ${WORK}/${NAME}.summary "${summary}\n")
message("${summary}")
