# install(TARGETS) for what goes into a package: the file stripped as
# Debian strips it when installing with stripping (cmake --install --strip,
# cpack): the symbols by install(TARGETS) itself, then the compiler's
# .comment and the bare .note sections, which nothing reads.
#   goniogrid_install_stripped(TARGET kind destination component)
# kind: RUNTIME or LIBRARY.
function(goniogrid_install_stripped target kind destination component)
  install(TARGETS ${target} ${kind} DESTINATION ${destination} COMPONENT ${component})
  if(CMAKE_OBJCOPY)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()" COMPONENT ${component})
  endif()
endfunction()
