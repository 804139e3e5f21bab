# court_add_qt_test(<name> [WORK_FOLDER] SOURCES <files...> LIBS <targets...>)
# Registers a Qt Test executable with CTest. Every test runs on the offscreen platform, with a
# screen that holds the main window at its designed size, and with a HOME of its own, so nothing
# touches the developer's real home folder. The interface speaks English whatever the
# developer's own language: the tests of the translations set their language themselves.
# WORK_FOLDER marks a test that writes in the working folder: on Windows that is the one fixed
# C:\MIRVAL_DOCS, so those tests run one at a time there (testsupport/testhome.h starts each
# test case without it).
set(COURT_TEST_SCREEN ${CMAKE_CURRENT_LIST_DIR}/offscreen-1920x1080.json)
set(COURT_TEST_LANGUAGE "LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=")
function(court_add_qt_test name)
    cmake_parse_arguments(ARG "WORK_FOLDER" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(home "${CMAKE_CURRENT_BINARY_DIR}/${name}-home")
    file(MAKE_DIRECTORY "${home}")
    set(environment "QT_QPA_PLATFORM=offscreen:configfile=${COURT_TEST_SCREEN}" "HOME=${home}"
        "QT_LOGGING_RULES=qt.qpa.*=false" ${COURT_TEST_LANGUAGE})
    if(WIN32)
        # The offscreen platform on Windows takes its fonts from one folder: the system's. And
        # the test log goes to the debugger instead of stdout unless a console is attached, which
        # is never so when CTest reads it.
        list(APPEND environment "QT_QPA_FONTDIR=C:/Windows/Fonts" "QT_FORCE_STDERR_LOGGING=1")
    endif()
    if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
        # Wine keeps the host's QT_ variables from Windows programs (they are meant for the
        # Linux Qt) and hands them on when they are spelled WINEQT_.
        set(wine_qt ${environment})
        list(FILTER wine_qt INCLUDE REGEX "^QT_")
        list(TRANSFORM wine_qt PREPEND WINE)
        list(APPEND environment ${wine_qt})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    if(WIN32 AND ARG_WORK_FOLDER)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK court_work_folder)
    endif()
endfunction()
