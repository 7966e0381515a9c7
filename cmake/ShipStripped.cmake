# pawnsmith_ship_stripped(target): after each link the target's file carries no debug information,
# so that what the build tests is what a user installs (the plug-in is a 25 MB DLL with its
# symbols, under 2 MB without). The symbols go to <file>.debug beside it, which the file names
# through a debug link, so that a debugger given both still finds them.
function(pawnsmith_ship_stripped target)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "objcopy is needed to strip ${target} (Debian package binutils-mingw-w64-i686)")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded
            --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Stripping $<TARGET_FILE_NAME:${target}> (symbols in $<TARGET_FILE_NAME:${target}>.debug)"
    VERBATIM)
endfunction()
