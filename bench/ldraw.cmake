# Subfile resolution on the heaviest minifigure parts, as the preview flattens them.
add_executable(ldraw_resolve_benchmark ${CMAKE_CURRENT_LIST_DIR}/ResolveBenchmark.cpp)
target_link_libraries(ldraw_resolve_benchmark PRIVATE pawnsmith_ldraw pawnsmith_platform_files pawnsmith_shared_ldraw benchmark::benchmark
  pawnsmith_warnings)
# The preview's flattening of the heaviest minifigure parts, cold and warm, against its floor.
add_executable(ldraw_preview_benchmark ${CMAKE_CURRENT_LIST_DIR}/PreviewBenchmark.cpp)
target_link_libraries(ldraw_preview_benchmark PRIVATE pawnsmith_ldraw pawnsmith_platform_files pawnsmith_shared_ldraw
  benchmark::benchmark pawnsmith_warnings)
