# The preview scene with a large part: filling a preview object and recolouring it.
add_executable(bench_scene ${CMAKE_CURRENT_LIST_DIR}/SceneBenchmark.cpp)
target_link_libraries(bench_scene PRIVATE pawnsmith_scene benchmark::benchmark benchmark::benchmark_main
  pawnsmith_warnings)
