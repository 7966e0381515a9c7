# The part catalogue built at every start-up from the whole parts.lst.
add_executable(bench_part_catalogue ${CMAKE_CURRENT_LIST_DIR}/PartCatalogueBench.cpp)
target_link_libraries(bench_part_catalogue PRIVATE pawnsmith_config pawnsmith_platform_files
  pawnsmith_shared_ldraw benchmark::benchmark
  pawnsmith_warnings)
