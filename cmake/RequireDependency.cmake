# A missing dependency stops the configure with its Debian packages named, instead of a smaller
# build that looks complete: a fresh machine gets every package from scripts/setup.
#
# pawnsmith_require_dependency(FOUND <bool> WHAT <text> PACKAGES <package>... [OPTION <option>])
# OPTION names the cache option that turns the piece off for a build that does without it.
function(pawnsmith_require_dependency)
  cmake_parse_arguments(D "" "FOUND;WHAT;OPTION" "PACKAGES" ${ARGN})
  if(D_FOUND)
    return()
  endif()
  list(JOIN D_PACKAGES " " packages)
  set(message "${D_WHAT} not found. Install the Debian packages ${packages} (scripts/setup installs every dependency)")
  if(D_OPTION)
    string(APPEND message ", or configure with -D${D_OPTION}=OFF for a build without it")
  endif()
  message(FATAL_ERROR "${message}.")
endfunction()
