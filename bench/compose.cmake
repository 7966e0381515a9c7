# Figures found again in a document's text.
add_executable(bench_figure_recognition ${CMAKE_CURRENT_LIST_DIR}/FigureRecognitionBench.cpp)
target_link_libraries(bench_figure_recognition PRIVATE pawnsmith_compose pawnsmith_platform_files
  benchmark::benchmark pawnsmith_warnings)
target_compile_definitions(bench_figure_recognition PRIVATE
  PAWNSMITH_SHIPPED_MINIPART="${CMAKE_SOURCE_DIR}/plugin/MiniPart.ini")

# Templates.ini with many templates: loading, listing and saving.
add_executable(bench_templates ${CMAKE_CURRENT_LIST_DIR}/TemplateStoreBench.cpp)
target_link_libraries(bench_templates PRIVATE pawnsmith_compose benchmark::benchmark pawnsmith_warnings)
