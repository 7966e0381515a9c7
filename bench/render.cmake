# pawnsmith render in-process: the default figure's scene, its smooth normals, drawing it
# offscreen at 800 x 800 and the whole command with the PNG (Linux).
if(TARGET pawnsmith_render_core)
  add_executable(render_benchmark ${CMAKE_CURRENT_LIST_DIR}/RenderBenchmark.cpp)
  target_link_libraries(render_benchmark PRIVATE pawnsmith_render_core pawnsmith_shared_ldraw benchmark::benchmark
    pawnsmith_warnings)
endif()
