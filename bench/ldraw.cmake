# Subfile resolution on the heaviest minifigure parts, as the preview flattens them.
add_executable(ldraw_resolve_benchmark ${CMAKE_CURRENT_LIST_DIR}/ResolveBenchmark.cpp)
target_link_libraries(ldraw_resolve_benchmark PRIVATE pawnsmith_ldraw pawnsmith_platform_files pawnsmith_shared_ldraw benchmark::benchmark
  pawnsmith_warnings)
