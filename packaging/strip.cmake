# Run by CPack on the staged install just before it packs it: strips the executable as Debian
# strips its own (dh_strip), the debugging symbols and the sections that only name the compiler.
file(GLOB_RECURSE executables "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(executable IN LISTS executables)
    execute_process(COMMAND ${CPACK_STRIP_COMMAND} --remove-section=.comment --remove-section=.note
                            ${executable} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
