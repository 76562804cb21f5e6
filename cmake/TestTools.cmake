# The tests and the benchmarks need libraries that the door and marlo-sysop do not: GoogleTest,
# libvterm and zlib, Google Benchmark. A sysop's machine has none of them, so each part is AUTO by
# default: built when its libraries are found, left out with a notice when not. ON makes a missing
# library an error; OFF leaves the part out without looking.
set(MARLO_TESTS AUTO CACHE STRING
    "Build the tests: AUTO (when GoogleTest, libvterm and zlib are found), ON or OFF")
set(MARLO_BENCH AUTO CACHE STRING
    "Build the benchmarks: AUTO (when Google Benchmark is found), ON or OFF")
set_property(CACHE MARLO_TESTS PROPERTY STRINGS AUTO ON OFF)
set_property(CACHE MARLO_BENCH PROPERTY STRINGS AUTO ON OFF)

# Sets <result> to whether the part that <option> chooses is built, given the libraries it lacks.
function(_marlo_part_built option part missing result)
  string(TOUPPER "${${option}}" mode)
  if(NOT missing AND ${option})
    set(${result} ON PARENT_SCOPE)
    return()
  endif()
  set(${result} OFF PARENT_SCOPE)
  list(JOIN missing ", " missing_text)
  if(mode STREQUAL "AUTO")
    message(NOTICE "${part} off: ${missing_text} not found "
                   "(scripts/install-deps test installs them)")
  elseif(${option})
    message(FATAL_ERROR "${option} is ${${option}}, but ${missing_text} not found "
                        "(scripts/install-deps test installs them)")
  endif()
endfunction()

set(missing)
if(MARLO_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND missing "GoogleTest (libgtest-dev, libgmock-dev)")
  endif()
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  if(NOT VTERM_FOUND)
    list(APPEND missing "libvterm (libvterm-dev)")
  endif()
  # The PNG files of the README's pictures (tests/pictures).
  find_package(ZLIB QUIET)
  if(NOT ZLIB_FOUND)
    list(APPEND missing "zlib (zlib1g-dev)")
  endif()
endif()
_marlo_part_built(MARLO_TESTS "Tests" "${missing}" MARLO_BUILD_TESTS)

set(missing)
if(MARLO_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND missing "Google Benchmark (libbenchmark-dev)")
  endif()
endif()
_marlo_part_built(MARLO_BENCH "Benchmarks" "${missing}" MARLO_BUILD_BENCH)
