# pawnsmith catalogue --generate over the whole library beside the checkout.
add_executable(bench_catalogue_generate ${CMAKE_CURRENT_LIST_DIR}/CatalogueGenerateBench.cpp)
target_link_libraries(bench_catalogue_generate PRIVATE pawnsmith_catalogue_generate pawnsmith_shared_ldraw
  benchmark::benchmark pawnsmith_warnings)
