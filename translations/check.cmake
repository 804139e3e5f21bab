# Fails when a translation file lacks a finished translation of any text the sources show:
# lupdate brings a copy of each up to date, and the copy must then hold no entry marked
# unfinished (new or changed texts, or ones never translated) nor one whose text is gone.
# cmake -DLUPDATE=... -DSOURCES=a;b -DTS_FILES=x.ts;y.ts -DOPTIONS=... -DWORK=dir -P check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE ";" "\n" list "${SOURCES}")
file(WRITE "${WORK}/sources.lst" "${list}\n")
set(failed FALSE)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    file(COPY_FILE "${ts}" "${WORK}/${name}")
    execute_process(COMMAND "${LUPDATE}" ${OPTIONS} "@${WORK}/sources.lst" -ts "${WORK}/${name}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0)
        message(SEND_ERROR "lupdate failed on ${name}:\n${out}")
        set(failed TRUE)
        continue()
    endif()
    file(STRINGS "${WORK}/${name}" bad REGEX "type=\"(unfinished|vanished|obsolete)\"")
    list(LENGTH bad count)
    if(count GREATER 0)
        # The source texts of the entries that want a translation, for the message.
        file(READ "${WORK}/${name}" xml)
        string(REGEX MATCHALL "<source>[^<]*</source>\n[ \t]*<translation type=\"[a-z]+\""
               entries "${xml}")
        string(REPLACE ";" "\n" entries "${entries}")
        message(SEND_ERROR "${name}: ${count} entries unfinished or gone "
                           "(cmake --build <build> --target update_translations, then translate "
                           "them):\n${entries}")
        set(failed TRUE)
    else()
        message(STATUS "${name}: every entry translated")
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "translations incomplete")
endif()
