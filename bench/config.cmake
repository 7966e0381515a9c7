# The part catalogue built at every start-up from the whole parts.lst.
add_executable(bench_part_catalogue ${CMAKE_CURRENT_LIST_DIR}/PartCatalogueBench.cpp)
target_link_libraries(bench_part_catalogue PRIVATE pawnsmith_catalogue_read pawnsmith_platform_files
  pawnsmith_shared_ldraw benchmark::benchmark
  pawnsmith_warnings)
target_compile_definitions(bench_part_catalogue PRIVATE
  PAWNSMITH_SHIPPED_MINIPART="${CMAKE_SOURCE_DIR}/plugin/MiniPart.ini")
