# Figures found again in a document's text, beside the parse of its lines.
if(NOT TARGET pawnsmith_test_seeded_figures)
  add_library(pawnsmith_test_seeded_figures STATIC ${CMAKE_SOURCE_DIR}/tests/compose/SeededFigures.cpp)
  target_link_libraries(pawnsmith_test_seeded_figures PUBLIC pawnsmith_compose pawnsmith_platform_files
    PRIVATE pawnsmith_warnings)
  target_compile_definitions(pawnsmith_test_seeded_figures PRIVATE
    PAWNSMITH_SHIPPED_MINIPART="${CMAKE_SOURCE_DIR}/plugin/MiniPart.ini")
endif()
add_executable(bench_figure_recognition ${CMAKE_CURRENT_LIST_DIR}/FigureRecognitionBench.cpp)
target_link_libraries(bench_figure_recognition PRIVATE pawnsmith_test_seeded_figures
  benchmark::benchmark pawnsmith_warnings)

# Templates.ini with many templates: loading, listing and saving.
add_executable(bench_templates ${CMAKE_CURRENT_LIST_DIR}/TemplateStoreBench.cpp)
target_link_libraries(bench_templates PRIVATE pawnsmith_compose benchmark::benchmark pawnsmith_warnings)
