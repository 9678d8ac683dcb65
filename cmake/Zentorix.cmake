# Shared build helpers: one static library per source folder, one test program per test folder.

set(ZX_SRC_DIR ${CMAKE_SOURCE_DIR}/src)
set(ZX_TEST_SERVER_DIR ${CMAKE_BINARY_DIR}/test-server)

function(zx_find_firebird)
    find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
    find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
    # The system's Firebird 3 files, which the private root links to.
    find_path(FIREBIRD_SYSTEM_ROOT intl/libfbintl.so
        PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird
        NO_DEFAULT_PATH REQUIRED)
    add_library(zx_firebird INTERFACE)
    target_include_directories(zx_firebird SYSTEM INTERFACE ${FIREBIRD_INCLUDE_DIR})
    target_link_libraries(zx_firebird INTERFACE ${FIREBIRD_CLIENT_LIBRARY})
    set(FIREBIRD_SYSTEM_ROOT ${FIREBIRD_SYSTEM_ROOT} PARENT_SCOPE)

    # The private Firebird root beside the programs: our firebird.conf, a real copy of the
    # character-set module, links to the rest of the system's files.
    set(root ${CMAKE_BINARY_DIR}/bin/firebird)
    add_custom_command(
        OUTPUT ${root}/firebird.conf
        COMMAND ${CMAKE_SOURCE_DIR}/cmake/make-firebird-root.sh ${FIREBIRD_SYSTEM_ROOT} ${root}
        DEPENDS ${CMAKE_SOURCE_DIR}/cmake/make-firebird-root.sh ${CMAKE_SOURCE_DIR}/cmake/firebird.conf.in
        COMMENT "Preparing the private Firebird root")
    add_custom_target(zx_firebird_root ALL DEPENDS ${root}/firebird.conf)
endfunction()

# zx_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(zx_library name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${ZX_SRC_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# zx_test(<name> SOURCES ... [DEPS ...] [SERVER])
# SERVER: the program runs twice, on embedded databases and through the loopback test server.
function(zx_test name)
    cmake_parse_arguments(A "SERVER" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE zx_test_support ${A_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_precompile_headers(${name} REUSE_FROM zx_test_pch)
    add_dependencies(${name} zx_firebird_root)
    set(env "QT_QPA_PLATFORM=offscreen" "ZX_SCHEMAS_DIR=${ZX_SCHEMAS_DIR}"
            "ZX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    if(A_SERVER)
        add_test(NAME ${name}_server COMMAND ${name})
        set_tests_properties(${name}_server PROPERTIES
            ENVIRONMENT "${env};ZX_TEST_SERVER_ENV=${ZX_TEST_SERVER_DIR}/server.env"
            FIXTURES_REQUIRED fbserver)
    endif()
endfunction()
