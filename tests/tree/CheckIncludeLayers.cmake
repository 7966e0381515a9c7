# cmake -DROOT=<checkout> -P CheckIncludeLayers.cmake: fails, naming each one, when an include of
# the program's sources runs up the layers.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeLayers.cmake)
include_layer_faults("${ROOT}" faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that run against the layers:\n  ${text}")
endif()
message(STATUS "Every include runs down the layers")
