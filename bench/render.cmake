# pawnsmith render in-process: the default figure's scene, its smooth normals, drawing it
# offscreen at 800 x 800 and the whole command with the PNG (Linux).
if(TARGET pawnsmith_render_core)
  add_executable(render_benchmark ${CMAKE_CURRENT_LIST_DIR}/RenderBenchmark.cpp)
  target_link_libraries(render_benchmark PRIVATE pawnsmith_render_core pawnsmith_shared_ldraw benchmark::benchmark
    pawnsmith_warnings)
endif()

# The whole pawnsmith render command as a process, one picture and a batch of them, and LeoCAD
# beside it where it is installed.
if(TARGET pawnsmith_render AND TARGET pawnsmith)
  add_executable(render_process_benchmark ${CMAKE_CURRENT_LIST_DIR}/RenderProcessBenchmark.cpp)
  target_compile_definitions(render_process_benchmark PRIVATE PAWNSMITH_PROGRAM="$<TARGET_FILE:pawnsmith>"
    PAWNSMITH_SHIPPED_MINIPART="${CMAKE_SOURCE_DIR}/plugin/MiniPart.ini")
  target_link_libraries(render_process_benchmark PRIVATE pawnsmith_shared_ldraw benchmark::benchmark pawnsmith_warnings)
  add_dependencies(render_process_benchmark pawnsmith pawnsmith_render)
endif()
