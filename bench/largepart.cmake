# The preview rebuild of the largest parts, and of parts made of many copies of one, headless.
add_executable(large_part_benchmark ${CMAKE_CURRENT_LIST_DIR}/LargePartBenchmark.cpp)
target_link_libraries(large_part_benchmark PRIVATE pawnsmith_dialog pawnsmith_toolkit_headless
  pawnsmith_shared_ldraw benchmark::benchmark pawnsmith_warnings)
