# The layers of the source tree and which of them may include which; include_layer_faults()
# reads every #include "..." below a root and lists the ones that run against them.
#
# A layer is a room of the tree: a top folder ("ldraw") or a folder inside one ("compose/editor",
# "app/render"), holding the files directly in it and in its own subfolders. A file belongs to the
# longest room its path begins with; a top folder with rooms inside it holds no files of its own
# unless it is a room itself ("app").
#
# The main layers, lowest first; each may include itself and the ones before it. Rooms joined by
# "|" stand on one level and never include each other.
set(INCLUDE_LAYERS_MAIN
  base platform ldraw figure config
  catalogue/read catalogue/generate
  compose/editor "compose/templates|compose/recognition"
  scene scene/gl scene/offscreen preview dialog plugin
  app "app/figure|app/catalogue|app/edit" app/render)
# Pairs "from>to" of main rooms that never include each other although the order would let
# them: the commands reach the dialog only through the plug-in they load, and the preview draws
# nothing itself, so that pawnsmith render gets its OpenGL from OSMesa alone.
set(INCLUDE_LAYERS_APART "app>dialog" "app/figure>dialog" "app/catalogue>dialog" "app/edit>dialog" "app/render>dialog"
  "preview>scene/gl")
# The program's own toolkit stands beside them: it includes only the two lowest, and only the
# main layers from this one on include it.
set(INCLUDE_LAYERS_TOOLKIT_BELOW base platform)
set(INCLUDE_LAYERS_TOOLKIT_USERS_FROM catalogue/read)
# Inside the toolkit, by rank: the desktop backends on the headless one and all on the model. Folders
# of one rank never include each other. The toolkit knows nothing of scenes: scene/ stands among the
# main layers.
set(INCLUDE_LAYERS_TOOLKIT_RANK_ui 0)
set(INCLUDE_LAYERS_TOOLKIT_RANK_headless 1)
set(INCLUDE_LAYERS_TOOLKIT_RANK_qt 2)
set(INCLUDE_LAYERS_TOOLKIT_RANK_win32 2)
# Folders that may include anything, and folders that hold no sources of the program.
set(INCLUDE_LAYERS_FREE tests bench)
set(INCLUDE_LAYERS_SOURCE_GLOBS *.h *.hpp *.cpp *.cc *.inl)

# Every main room, and its level (0 for the lowest).
set(_include_rooms "")
set(_level 0)
foreach(entry ${INCLUDE_LAYERS_MAIN})
  string(REPLACE "|" ";" rooms "${entry}")
  foreach(room ${rooms})
    list(APPEND _include_rooms "${room}")
    set(_INCLUDE_LEVEL_${room} ${_level})
  endforeach()
  math(EXPR _level "${_level} + 1")
endforeach()

# The layer a path inside the tree belongs to ("ldraw", "compose/editor", "toolkit/qt"), or ""
# for none.
function(_include_layer_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(layer "")
  if(top STREQUAL "toolkit")
    string(REGEX MATCH "^toolkit/([^/]+)/" match "${path}")
    if(match AND DEFINED INCLUDE_LAYERS_TOOLKIT_RANK_${CMAKE_MATCH_1})
      set(layer "toolkit/${CMAKE_MATCH_1}")
    endif()
  else()
    foreach(room ${_include_rooms})
      string(LENGTH "${room}" room_length)
      string(LENGTH "${layer}" layer_length)
      string(FIND "${path}" "${room}/" at)
      if(at EQUAL 0 AND room_length GREATER layer_length)
        set(layer "${room}")
      endif()
    endforeach()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Whether layer `from` may include layer `to`.
function(_include_layer_allows from to out)
  set(allowed FALSE)
  if(from STREQUAL to)
    set(allowed TRUE)
  elseif(from MATCHES "^toolkit/(.*)" )
    set(from_rank ${INCLUDE_LAYERS_TOOLKIT_RANK_${CMAKE_MATCH_1}})
    if(to MATCHES "^toolkit/(.*)")
      if(INCLUDE_LAYERS_TOOLKIT_RANK_${CMAKE_MATCH_1} LESS from_rank)
        set(allowed TRUE)
      endif()
    elseif(to IN_LIST INCLUDE_LAYERS_TOOLKIT_BELOW)
      set(allowed TRUE)
    endif()
  elseif(to MATCHES "^toolkit/")
    if(NOT _INCLUDE_LEVEL_${from} LESS _INCLUDE_LEVEL_${INCLUDE_LAYERS_TOOLKIT_USERS_FROM})
      set(allowed TRUE)
    endif()
  elseif(_INCLUDE_LEVEL_${to} LESS _INCLUDE_LEVEL_${from} AND NOT "${from}>${to}" IN_LIST INCLUDE_LAYERS_APART)
    set(allowed TRUE)
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Sets `out` to one line per fault: a source outside every layer, an include that names no
# layer, or one that runs against the order.
function(include_layer_faults root out)
  set(faults "")
  file(GLOB tops RELATIVE "${root}" LIST_DIRECTORIES true "${root}/*")
  foreach(top ${tops})
    if(NOT IS_DIRECTORY "${root}/${top}" OR top IN_LIST INCLUDE_LAYERS_FREE OR top MATCHES "^(\\.|build)")
      continue()
    endif()
    set(globs "")
    foreach(glob ${INCLUDE_LAYERS_SOURCE_GLOBS})
      list(APPEND globs "${root}/${top}/${glob}")
    endforeach()
    file(GLOB_RECURSE sources RELATIVE "${root}" ${globs})
    list(SORT sources)
    foreach(source ${sources})
      _include_layer_of("${source}" from)
      if(from STREQUAL "")
        list(APPEND faults "${source} lies in no layer")
        continue()
      endif()
      file(STRINGS "${root}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        if(NOT included MATCHES "/")
          continue()  # a file beside the source, in its own layer
        endif()
        _include_layer_of("${included}" to)
        if(to STREQUAL "")
          list(APPEND faults "${source} includes \"${included}\", which lies in no layer")
          continue()
        endif()
        _include_layer_allows("${from}" "${to}" allowed)
        if(NOT allowed)
          list(APPEND faults "${source} (${from}) includes \"${included}\" (${to}), which it may not")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()
