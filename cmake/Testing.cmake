# court_add_qt_test(<name> SOURCES <files...> LIBS <targets...>)
# Registers a Qt Test executable with CTest. Every test runs on the offscreen platform, with a
# screen that holds the main window at its designed size, and with a HOME of its own, so nothing
# touches the developer's real home folder. The interface speaks English whatever the
# developer's own language: the tests of the translations set their language themselves.
set(COURT_TEST_SCREEN ${CMAKE_CURRENT_LIST_DIR}/offscreen-1920x1080.json)
set(COURT_TEST_LANGUAGE "LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=")
function(court_add_qt_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(home "${CMAKE_CURRENT_BINARY_DIR}/${name}-home")
    file(MAKE_DIRECTORY "${home}")
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${COURT_TEST_SCREEN};HOME=${home};QT_LOGGING_RULES=qt.qpa.*=false;${COURT_TEST_LANGUAGE}"
        TIMEOUT 300)
endfunction()
