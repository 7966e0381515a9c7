# Address and undefined-behaviour sanitizers on every target of the tree (build-asan/), and the
# libFuzzer instrumentation of the fuzzing tree (build-fuzz/, clang only). Any sanitizer report
# ends the program with a failure instead of letting it run on.
option(PAWNSMITH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PAWNSMITH_FUZZ "Build the libFuzzer targets of tests/fuzz (needs clang)" OFF)

set(pawnsmith_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
if(PAWNSMITH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PAWNSMITH_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  # The libraries get the coverage instrumentation; only the fuzz targets link libFuzzer's main.
  add_compile_options(${pawnsmith_sanitizers} -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
elseif(PAWNSMITH_SANITIZE)
  add_compile_options(${pawnsmith_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()
