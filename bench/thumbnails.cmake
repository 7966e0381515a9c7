# A list picture of a loaded part, drawn on the Qt canvas (an offscreen framebuffer) as the
# plug-in draws it (Linux, with a display).
if(TARGET pawnsmith_toolkit_qt)
  add_executable(thumbnail_benchmark ${CMAKE_CURRENT_LIST_DIR}/ThumbnailBenchmark.cpp)
  target_link_libraries(thumbnail_benchmark PRIVATE pawnsmith_dialog pawnsmith_toolkit_qt pawnsmith_scene_offscreen_qt
    pawnsmith_toolkit_headless pawnsmith_shared_ldraw benchmark::benchmark pawnsmith_warnings)
endif()
