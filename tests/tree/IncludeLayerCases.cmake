# cmake -DSCRATCH=<folder> -P IncludeLayerCases.cmake: the layer rules on one-file trees, each
# case a source, the include it holds and whether the rules let it through.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeLayers.cmake)

# source | included | "ok" or the words the fault must name
set(cases
  "ldraw/Model.cpp|platform/files/Files.h|ok"
  "ldraw/Model.cpp|base/Errors.h|ok"
  "figure/Figure.cpp|ldraw/Model.h|ok"
  "config/Colors.cpp|figure/Figure.h|ok"
  "compose/editor/Editor.cpp|catalogue/read/Catalogue.h|ok"
  "catalogue/generate/Writer.cpp|catalogue/read/Catalogue.h|ok"
  "compose/recognition/Solver.cpp|compose/editor/Choices.h|ok"
  "compose/templates/Store.cpp|compose/editor/Choices.h|ok"
  "preview/Scene.cpp|compose/editor/Choices.h|ok"
  "dialog/Window.cpp|preview/Thumbnails.h|ok"
  "app/figure/Arguments.cpp|app/Commands.h|ok"
  "app/render/Drawing.cpp|app/figure/Request.h|ok"
  "app/render/Drawing.cpp|preview/Scene.h|ok"
  "app/catalogue/Check.cpp|app/Options.h|ok"
  "dialog/Window.cpp|scene/Scene.h|ok"
  "dialog/Window.cpp|scene/gl/Viewer.h|ok"
  "preview/Figure.cpp|scene/Scene.h|ok"
  "preview/Thumbnails.cpp|scene/offscreen/Renderer.h|ok"
  "app/render/Drawing.cpp|scene/offscreen/Canvas.h|ok"
  "app/catalogue/Check.cpp|preview/PartPreview.h|ok"
  "plugin/Interface.cpp|scene/offscreen/Canvas.h|ok"
  "app/Main.cpp|plugin/Plugin.h|ok"
  "app/edit/Host.cpp|plugin/Plugin.h|ok"
  "platform/files/Files.cpp|platform/registry/Registry.h|ok"
  "toolkit/ui/Form.cpp|platform/files/Files.h|ok"
  "scene/gl/Renderer.cpp|scene/Scene.h|ok"
  "scene/gl/Viewer.cpp|toolkit/ui/GLView.h|ok"
  "scene/offscreen/Canvas.cpp|scene/gl/Renderer.h|ok"
  "scene/offscreen/Canvas.cpp|toolkit/win32/Window.h|ok"
  "toolkit/qt/Window.cpp|toolkit/headless/User.h|ok"
  "scene/Scene.cpp|toolkit/ui/Control.h|ok"
  "tests/ldraw/ModelTest.cpp|app/Main.h|ok"
  "bench/Bench.cpp|dialog/Window.h|ok"
  "ldraw/Model.cpp|Beside.h|ok"
  "ldraw/Model.h|config/Colors.h|(ldraw) includes \"config/Colors.h\" (config)"
  "base/Errors.cpp|platform/files/Files.h|(base) includes"
  "platform/files/Files.cpp|ldraw/Model.h|(platform) includes"
  "figure/Figure.cpp|compose/editor/Editor.h|(figure) includes"
  "dialog/Window.cpp|plugin/Plugin.h|(dialog) includes"
  "plugin/Plugin.cpp|app/Main.h|(plugin) includes"
  "catalogue/read/Catalogue.cpp|catalogue/generate/Writer.h|(catalogue/read) includes"
  "compose/editor/Editor.cpp|compose/templates/Store.h|(compose/editor) includes"
  "compose/templates/Store.cpp|compose/recognition/Solver.h|(compose/templates) includes"
  "compose/recognition/Solver.cpp|compose/templates/Store.h|(compose/recognition) includes"
  "preview/Scene.cpp|dialog/Window.h|(preview) includes"
  "app/Commands.cpp|app/figure/Request.h|(app) includes"
  "app/figure/Arguments.cpp|app/render/Drawing.h|(app/figure) includes"
  "app/catalogue/Check.cpp|app/edit/Host.h|(app/catalogue) includes"
  "app/render/Drawing.cpp|dialog/Window.h|(app/render) includes"
  "app/Main.cpp|dialog/Window.h|(app) includes"
  "compose/Stray.cpp|base/Errors.h|compose/Stray.cpp lies in no layer"
  "config/Colors.cpp|scene/Materials.h|(config) includes"
  "ldraw/Model.cpp|toolkit/ui/Form.h|(ldraw) includes"
  "toolkit/ui/Form.cpp|ldraw/Model.h|(toolkit/ui) includes"
  "scene/Scene.cpp|dialog/Window.h|(scene) includes"
  "scene/Scene.cpp|preview/Figure.h|(scene) includes"
  "scene/gl/Renderer.cpp|scene/offscreen/Canvas.h|(scene/gl) includes"
  "scene/offscreen/Canvas.cpp|preview/Figure.h|(scene/offscreen) includes"
  "preview/Figure.cpp|scene/gl/Renderer.h|(preview) includes"
  "app/catalogue/Check.cpp|dialog/Window.h|(app/catalogue) includes"
  "toolkit/ui/Form.cpp|scene/Scene.h|(toolkit/ui) includes"
  "toolkit/qt/Window.cpp|scene/gl/Renderer.h|(toolkit/qt) includes"
  "toolkit/win32/Window.cpp|scene/offscreen/Canvas.h|(toolkit/win32) includes"
  "toolkit/ui/Form.cpp|toolkit/headless/User.h|(toolkit/ui) includes"
  "scene/Scene.cpp|scene/gl/Renderer.h|(scene) includes"
  "toolkit/headless/User.cpp|scene/Scene.h|(toolkit/headless) includes"
  "toolkit/qt/Window.cpp|toolkit/win32/Window.h|(toolkit/qt) includes"
  "dialog/Window.cpp|tests/support/Library.h|which lies in no layer"
  "stray/Thing.cpp|base/Errors.h|stray/Thing.cpp lies in no layer"
)

set(failures "")
set(index 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 source)
  list(GET fields 1 included)
  list(GET fields 2 expected)
  set(tree "${SCRATCH}/case${index}")
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${source}" "// one include\n#include <vector>\n  #  include \"${included}\"  // why\n")
  include_layer_faults("${tree}" faults)
  if(expected STREQUAL "ok")
    if(faults)
      list(APPEND failures "${source} -> ${included}: expected no fault, got: ${faults}")
    endif()
  else()
    string(FIND "${faults}" "${expected}" at)
    list(LENGTH faults count)
    if(at LESS 0 OR NOT count EQUAL 1)
      list(APPEND failures "${source} -> ${included}: expected one fault naming '${expected}', got: ${faults}")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layer rules that do not hold:\n  ${text}")
endif()
