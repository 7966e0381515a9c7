# Subfile resolution on the heaviest minifigure parts, as the preview flattens them.
add_executable(ldraw_resolve_benchmark ${CMAKE_CURRENT_LIST_DIR}/ResolveBenchmark.cpp)
target_link_libraries(ldraw_resolve_benchmark PRIVATE pawnsmith_ldraw pawnsmith_platform_files pawnsmith_shared_ldraw benchmark::benchmark
  pawnsmith_warnings)
# The preview's flattening of the heaviest minifigure parts, cold and warm, against its floor.
# The floor the preview's loading is held against.
add_library(pawnsmith_bench_plain_flatten STATIC ${CMAKE_CURRENT_LIST_DIR}/PlainFlatten.cpp)
target_include_directories(pawnsmith_bench_plain_flatten PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pawnsmith_bench_plain_flatten PUBLIC pawnsmith_ldraw PRIVATE pawnsmith_warnings)
add_executable(ldraw_preview_benchmark ${CMAKE_CURRENT_LIST_DIR}/PreviewBenchmark.cpp)
target_link_libraries(ldraw_preview_benchmark PRIVATE pawnsmith_ldraw pawnsmith_bench_plain_flatten pawnsmith_shared_ldraw
  benchmark::benchmark pawnsmith_warnings)
