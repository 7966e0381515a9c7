# nlohmann/json (header only, Debian's nlohmann-json3-dev) as the target pawnsmith_json. The
# cross build must not see the host's /usr/include as a whole, so it gets a copy of the
# library's own folder.
if(NOT TARGET pawnsmith_json)
  add_library(pawnsmith_json INTERFACE)
  if(CMAKE_CROSSCOMPILING)
    find_path(PAWNSMITH_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    pawnsmith_require_dependency(FOUND "${PAWNSMITH_JSON_INCLUDE}" WHAT "nlohmann/json" PACKAGES nlohmann-json3-dev)
    file(COPY ${PAWNSMITH_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/third-party/include)
    target_include_directories(pawnsmith_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/third-party/include)
  else()
    find_package(nlohmann_json 3 QUIET)
    pawnsmith_require_dependency(FOUND "${nlohmann_json_FOUND}" WHAT "nlohmann/json 3" PACKAGES nlohmann-json3-dev)
    target_link_libraries(pawnsmith_json INTERFACE nlohmann_json::nlohmann_json)
  endif()
endif()
