# The dialog's start-up and the preview rebuild of the heaviest minifigure parts, headless.
add_executable(dialog_benchmark ${CMAKE_CURRENT_LIST_DIR}/DialogBenchmark.cpp)
target_link_libraries(dialog_benchmark PRIVATE pawnsmith_dialog pawnsmith_toolkit_headless pawnsmith_bench_plain_flatten
  pawnsmith_shared_ldraw benchmark::benchmark pawnsmith_warnings)
target_compile_definitions(dialog_benchmark PRIVATE
  PAWNSMITH_SHIPPED_MINIPART="${CMAKE_SOURCE_DIR}/plugin/MiniPart.ini")
