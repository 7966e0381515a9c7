# cmake -DSOURCE=... -DDESTINATION=... -P CopyIfNewer.cmake: copies SOURCE over DESTINATION when
# SOURCE exists and DESTINATION is missing or older. A missing SOURCE copies nothing.
if(NOT EXISTS "${SOURCE}")
  return()
endif()
if(NOT EXISTS "${DESTINATION}" OR "${SOURCE}" IS_NEWER_THAN "${DESTINATION}")
  get_filename_component(folder "${DESTINATION}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
