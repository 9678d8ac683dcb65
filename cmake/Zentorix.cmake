# Shared build helpers: one static library per source folder, one test program per test folder.

set(ZX_SRC_DIR ${CMAKE_SOURCE_DIR}/src)
set(ZX_TEST_SERVER_DIR ${CMAKE_BINARY_DIR}/test-server)

include(${CMAKE_CURRENT_LIST_DIR}/Layering.cmake)

# Test code needs no optimisation and only line tables (enough for a backtrace); most of its
# compile time is headers and gtest's macros, which optimising and full debug info only make
# dearer. The libraries under test keep the build type's flags.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(zx_test_flags_default "")
else()
    set(zx_test_flags_default "-O0;-g1")
endif()
set(ZX_TEST_COMPILE_FLAGS "${zx_test_flags_default}" CACHE STRING
    "Compile flags added to test programs and their helpers (after the build type's)")
# Test programs are linked without the debug information of what they link: each would carry
# ~90 MB of it (some 11 GB for a build's test programs), and linking it costs time on every
# build. The objects keep their line tables; -DZX_TEST_DEBUG_INFO=ON links them in for a debugger.
option(ZX_TEST_DEBUG_INFO "Keep debug information in the linked test programs" OFF)
option(ZX_UNITY_TESTS "Compile each test program's sources in batches (unity build)" ON)
# Most of a test batch's cost is the headers every test file includes (gtest, Qt Widgets, Qt
# Test), so batches are large; a batch of 16 is two former batches of 8, no file lost a neighbour.
set(ZX_UNITY_BATCH_SIZE 16 CACHE STRING "Test sources per unity batch")
# The libraries too: most of a library source's compile time is the Qt and standard headers it
# parses, once per batch instead of once per file. A check (cmake/check-unity.py) fails the
# build when two sources of a library or test program define the same file-local name, which a batch would
# otherwise turn into a redefinition error far from its cause, or a silent change of overload.
option(ZX_UNITY_LIBRARIES "Compile each library's sources in batches (unity build)" ON)
set(ZX_UNITY_LIBRARY_BATCH_SIZE 16 CACHE STRING "Library sources per unity batch")
# The scripts of the build and the tests need only an interpreter: find_program costs nothing,
# where FindPython3 runs candidate interpreters for about ten CPU seconds at every configure.
find_program(Python3_EXECUTABLE NAMES python3)
# The build runs the interpreter once per library and test program. A version manager's shim
# on the PATH (pyenv, asdf) is a script that spends about a second of processor before it starts
# the interpreter: ask it once which interpreter it starts, and run that one directly.
if(Python3_EXECUTABLE AND NOT ZX_PYTHON_OF STREQUAL Python3_EXECUTABLE)
    execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
        OUTPUT_VARIABLE zx_python RESULT_VARIABLE zx_python_rc
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT zx_python_rc EQUAL 0 OR NOT EXISTS "${zx_python}")
        set(zx_python ${Python3_EXECUTABLE})
    endif()
    set(ZX_PYTHON ${zx_python} CACHE INTERNAL "The interpreter Python3_EXECUTABLE starts")
    set(ZX_PYTHON_OF ${Python3_EXECUTABLE} CACHE INTERNAL "")
endif()
if(ZX_UNITY_LIBRARIES)
    if(NOT Python3_EXECUTABLE)
        message(STATUS "No Python 3: libraries are compiled file by file (no unity batches)")
        set(ZX_UNITY_LIBRARIES OFF)
    endif()
endif()

set(ZX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Static libraries: ar writes the symbol index as it writes the archive ("s"), instead of CMake's
# default of a ranlib afterwards, which reads the archive back and writes all of it again. Half
# the cost of archiving (about 0.6 CPU s per library at -g1), same archive.
foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcs <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qs <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_FINISH "")
endforeach()

# The linker: mold, else lld, else the compiler's own. Linking is a large share of a build with
# many test programs, and GNU ld is several times slower than either.
function(zx_choose_linker)
    set(ZX_LINKER "auto" CACHE STRING "Linker passed to -fuse-ld (auto: mold, lld, or the default)")
    set(linker "${ZX_LINKER}")
    if(linker STREQUAL "auto")
        set(linker "")
        find_program(ZX_MOLD_PROGRAM mold)
        find_program(ZX_LLD_PROGRAM ld.lld)
        if(ZX_MOLD_PROGRAM)
            set(linker mold)
        elseif(ZX_LLD_PROGRAM)
            set(linker lld)
        endif()
    endif()
    if(linker AND NOT linker STREQUAL "default")
        add_link_options(-fuse-ld=${linker})
        message(STATUS "Linker: ${linker}")
    endif()
endfunction()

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
            ${CMAKE_SOURCE_DIR}/cmake/plugins.conf.in
        COMMENT "Preparing the private Firebird root")
    add_custom_target(zx_firebird_root ALL DEPENDS ${root}/firebird.conf)
endfunction()

# zx_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# DEPS and PRIVATE_DEPS name every library of ours whose headers the library includes: the
# layering check (cmake/Layering.cmake) fails the build on an include of any other.
# A source marked SKIP_UNITY_BUILD_INCLUSION (set before the call) is compiled on its own.
function(zx_library name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    if(ZX_UNITY_LIBRARIES)
        _zx_unity_sources(${name} ${ZX_UNITY_LIBRARY_BATCH_SIZE} sources ${A_SOURCES})
        add_library(${name} STATIC ${sources})
        _zx_unity_check(${name} ${A_SOURCES})
    else()
        add_library(${name} STATIC ${A_SOURCES})
    endif()
    target_include_directories(${name} PUBLIC ${ZX_SRC_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE ${ZX_WARNINGS})
    zx_layering_register(${name})
endfunction()

# The headers every test source sees first, precompiled once for the whole build: gtest, the Qt
# Widgets and Qt Test classes most tests use, the prelude. Parsing them is 2 to 5 s of processor
# per test unit, loading the image a fraction of it. Named as an include path would name them,
# so the generated header is the same text in every clone and ccache shares what it builds.
option(ZX_TEST_PCH "Precompile the test headers once and share them among all test code" ON)
set(ZX_TEST_PCH_HEADERS
    <support/prelude.h>
    <QAbstractItemModel> <QAction> <QApplication> <QCheckBox> <QComboBox> <QCoreApplication>
    <QDialog> <QFileInfo> <QJsonArray> <QJsonDocument> <QJsonObject> <QLabel> <QLineEdit>
    <QProcess> <QPushButton> <QRegularExpression> <QStringList> <QTableView> <QTabWidget>
    <QTemporaryDir> <QTest> <QTimer>
    <algorithm> <fstream> <functional> <map> <optional> <set> <utility>)

# Qt Test defines the folders of each target (for QFINDTESTDATA, which no test uses): a macro
# with a value per folder would make every test folder need a precompiled header of its own,
# and an object that differs from clone to clone.
function(zx_test_qt_definitions)
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endfunction()

# Flags of test code: test programs, and the helper libraries they share (zx_test_helpers).
# Every one links the same Qt modules, so that all have the same macros and one precompiled
# header serves them all.
function(zx_test_code target)
    target_compile_options(${target} PRIVATE ${ZX_WARNINGS} ${ZX_TEST_COMPILE_FLAGS})
    target_link_libraries(${target} PRIVATE GTest::gtest Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test)
    if(ZX_TEST_PCH)
        if(NOT TARGET zx_test_pch)
            # The image's owner: no code of its own, the flags of all test code.
            zx_test_qt_definitions()
            file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zx_test_pch.cpp CONTENT "// the test headers' image\n")
            add_library(zx_test_pch OBJECT ${CMAKE_BINARY_DIR}/zx_test_pch.cpp)
            target_include_directories(zx_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/tests ${ZX_SRC_DIR})
            target_compile_options(zx_test_pch PRIVATE ${ZX_WARNINGS} ${ZX_TEST_COMPILE_FLAGS})
            target_link_libraries(zx_test_pch PRIVATE GTest::gtest Qt6::Core Qt6::Gui Qt6::Widgets
                Qt6::Test)
            set_target_properties(zx_test_pch PROPERTIES AUTOMOC OFF)
            target_precompile_headers(zx_test_pch PRIVATE ${ZX_TEST_PCH_HEADERS})
        endif()
        target_precompile_headers(${target} REUSE_FROM zx_test_pch)
    else()
        target_compile_options(${target} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/support/prelude.h")
    endif()
    # No test source declares a Qt object; moc has nothing to do there.
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        set_property(GLOBAL APPEND PROPERTY ZX_TEST_CODE_LIBRARIES ${target})
    endif()
endfunction()

# Benchmarks link the tests' helper libraries, compiled unoptimised. Their objects hold their
# own copies of the inline functions they use (the model's constructors, std::string's members),
# and the linker keeps the first copy it meets: a benchmark would time the library's hot loops
# calling unoptimised code. zx_optimised_test_code(<target>...) gives each such program an
# optimised twin of every helper library it reaches, built from the same sources and settings
# with the build type's flags alone.
function(_zx_optimised_twin lib out)
    set(twin ${lib}_otimizada)
    if(NOT TARGET ${twin})
        get_target_property(dir ${lib} SOURCE_DIR)
        get_target_property(sources ${lib} SOURCES)
        set(absolute "")
        foreach(src IN LISTS sources)
            cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE)
            list(APPEND absolute ${src})
        endforeach()
        add_library(${twin} STATIC EXCLUDE_FROM_ALL ${absolute})
        foreach(prop INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
                     INTERFACE_COMPILE_DEFINITIONS AUTOMOC)
            get_target_property(value ${lib} ${prop})
            if(NOT value STREQUAL "value-NOTFOUND")
                set_property(TARGET ${twin} PROPERTY ${prop} "${value}")
            endif()
        endforeach()
        get_target_property(options ${lib} COMPILE_OPTIONS)
        if(options)
            list(REMOVE_ITEM options ${ZX_TEST_COMPILE_FLAGS})
            set_property(TARGET ${twin} PROPERTY COMPILE_OPTIONS "${options}")
        endif()
        # The test code's image is unoptimised: the twin reads the prelude as text.
        get_target_property(pch ${lib} PRECOMPILE_HEADERS_REUSE_FROM)
        if(pch)
            target_compile_options(${twin} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/support/prelude.h")
        endif()
        foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(value ${lib} ${prop})
            if(NOT value STREQUAL "value-NOTFOUND")
                _zx_optimised_links("${value}" value)
                set_property(TARGET ${twin} PROPERTY ${prop} "${value}")
            endif()
        endforeach()
        get_target_property(deps ${lib} MANUALLY_ADDED_DEPENDENCIES)
        if(deps)
            add_dependencies(${twin} ${deps})
        endif()
    endif()
    set(${out} ${twin} PARENT_SCOPE)
endfunction()

# Whether a library is test code or links some (so its twin must link the twins): a library
# linking both a helper and its twin would define the helper's functions twice.
function(_zx_reaches_test_code lib out)
    get_property(known GLOBAL PROPERTY ZX_REACHES_TEST_CODE_${lib} SET)
    if(known)
        get_property(result GLOBAL PROPERTY ZX_REACHES_TEST_CODE_${lib})
        set(${out} ${result} PARENT_SCOPE)
        return()
    endif()
    set(result OFF)
    get_property(test_code GLOBAL PROPERTY ZX_TEST_CODE_LIBRARIES)
    if(lib IN_LIST test_code)
        set(result ON)
    elseif(TARGET ${lib})
        get_target_property(type ${lib} TYPE)
        get_target_property(imported ${lib} IMPORTED)
        if(type STREQUAL "STATIC_LIBRARY" AND NOT imported)
            set_property(GLOBAL PROPERTY ZX_REACHES_TEST_CODE_${lib} OFF)
            get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
            foreach(item IN LISTS links)
                if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
                    set(item ${CMAKE_MATCH_1})
                endif()
                _zx_reaches_test_code(${item} reaches)
                if(reaches)
                    set(result ON)
                    break()
                endif()
            endforeach()
        endif()
    endif()
    set_property(GLOBAL PROPERTY ZX_REACHES_TEST_CODE_${lib} ${result})
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# A link list with every unoptimised helper library, and every library that links one, replaced
# by its twin.
function(_zx_optimised_links links out)
    set(result "")
    foreach(item IN LISTS links)
        set(name ${item})
        set(link_only OFF)
        if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(name ${CMAKE_MATCH_1})
            set(link_only ON)
        endif()
        _zx_reaches_test_code(${name} reaches)
        if(reaches)
            _zx_optimised_twin(${name} name)
        endif()
        if(link_only)
            set(name "$<LINK_ONLY:${name}>")
        endif()
        list(APPEND result ${name})
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(zx_optimised_test_code)
    if(NOT ZX_TEST_COMPILE_FLAGS)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        get_target_property(links ${target} LINK_LIBRARIES)
        if(links)
            _zx_optimised_links("${links}" links)
            set_property(TARGET ${target} PROPERTY LINK_LIBRARIES "${links}")
        endif()
    endforeach()
endfunction()

# zx_test_helpers(<name> SOURCES ... [DEPS ...]): test code several test programs (or
# benchmarks) share, compiled once.
function(zx_test_helpers name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests ${ZX_SRC_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    zx_test_code(${name})
endfunction()

# Sources as unity batches: each batch file includes up to <size> of them. Unlike CMake's own
# unity build, the batch names its sources by a path relative to itself, so batches are the same
# text in every clone and ccache shares them.
function(_zx_unity_batches name size out)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_unity)
    set(batches "")
    set(text "")
    set(count 0)
    set(index 0)
    foreach(src IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        file(RELATIVE_PATH rel ${dir} ${src})
        string(APPEND text "#include \"${rel}\"\n")
        math(EXPR count "${count} + 1")
        if(count EQUAL size)
            file(CONFIGURE OUTPUT ${dir}/batch_${index}.cpp CONTENT "${text}" @ONLY)
            list(APPEND batches ${dir}/batch_${index}.cpp)
            math(EXPR index "${index} + 1")
            set(text "")
            set(count 0)
        endif()
    endforeach()
    if(count GREATER 0)
        # The last batch is written at the end of the configuration (zx_finish_targets), when it
        # is known whether the target's moc output joins it.
        set_property(GLOBAL APPEND PROPERTY ZX_LAST_BATCHES ${name})
        set_property(GLOBAL PROPERTY ZX_LAST_BATCH_${name} ${dir}/batch_${index}.cpp)
        set_property(GLOBAL PROPERTY ZX_LAST_BATCH_TEXT_${name} "${text}")
        list(APPEND batches ${dir}/batch_${index}.cpp)
    endif()
    set(${out} ${batches} PARENT_SCOPE)
endfunction()

# The sources a target compiles when its C++ files go in batches of <size>: the batches, the
# files marked SKIP_UNITY_BUILD_INCLUSION, and the rest (headers, and the batched files, listed
# for IDEs but compiled only through their batch).
function(_zx_unity_sources name size out)
    set(units "")
    set(alone "")
    foreach(src IN LISTS ARGN)
        if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
            continue()
        endif()
        get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
        if(skip)
            list(APPEND alone ${src})
        else()
            list(APPEND units ${src})
        endif()
    endforeach()
    list(LENGTH units n)
    if(n LESS 2)
        # Nothing to batch (and a lone source may be another target's too).
        set(${out} ${ARGN} PARENT_SCOPE)
        return()
    endif()
    _zx_unity_batches(${name} ${size} batches ${units})
    set_source_files_properties(${units} PROPERTIES HEADER_FILE_ONLY ON)
    set(${out} ${batches} ${ARGN} PARENT_SCOPE)
endfunction()

# Fails the build when two sources of the target that may share a batch define the same
# file-local name (cmake/check-unity.py says which and what to do).
function(_zx_unity_check name)
    set(files "")
    foreach(src IN LISTS ARGN)
        get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
        if(src MATCHES "\\.(cpp|cc|cxx)$" AND NOT skip)
            cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
            list(APPEND files ${src})
        endif()
    endforeach()
    if(NOT files)
        return()
    endif()
    set(script ${CMAKE_SOURCE_DIR}/cmake/check-unity.py)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_unity/check.stamp)
    # -S: the check needs only the standard library; importing site (and the .pth files of
    # whatever is installed) costs more than the check of a small target.
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${ZX_PYTHON} -S ${script} ${stamp} ${name} ${files}
        DEPENDS ${files} ${script}
        COMMENT "Checking the file-local names of ${name} for its unity batches"
        VERBATIM)
    add_custom_target(${name}_unity_check DEPENDS ${stamp})
    add_dependencies(${name} ${name}_unity_check)
endfunction()

# zx_test(<name> SOURCES ... [DEPS ...] [SERVER] [NO_UNITY] [IN <program>])
# SERVER: the program runs twice, on embedded databases and through the loopback test server.
# NO_UNITY: its sources are compiled one by one even when ZX_UNITY_TESTS is on.
# IN <program>: the sources go into the test program <program>, shared with other zx_test calls
# naming it and made by zx_test_program(<program>) after them; ctest's <name> runs that program
# on the tests of these sources only. Each test program costs a unit at least (1.7 s of
# processor on average with the precompiled test headers, where a file in a shared batch costs
# under 1 s) and a link (0.35 s), however small it is.
function(zx_test name)
    cmake_parse_arguments(A "SERVER;NO_UNITY" "IN" "SOURCES;DEPS" ${ARGN})
    if(A_IN)
        set_property(DIRECTORY APPEND PROPERTY ZX_TEST_PROGRAM_${A_IN}_SOURCES ${A_SOURCES})
        set_property(DIRECTORY APPEND PROPERTY ZX_TEST_PROGRAM_${A_IN}_DEPS ${A_DEPS})
        set(files "")
        foreach(src IN LISTS A_SOURCES)
            cmake_path(GET src FILENAME f)
            list(APPEND files ${f})
        endforeach()
        list(JOIN files "," files)
        _zx_add_tests(${name} ${A_IN} "${A_SERVER}" "ZX_TEST_FILES=${files}")
        return()
    endif()
    _zx_test_executable(${name} "${A_NO_UNITY}" "${A_SOURCES}" "${A_DEPS}")
    _zx_add_tests(${name} ${name} "${A_SERVER}" "")
endfunction()

# zx_test_program(<program>): the test program of the zx_test(... IN <program>) calls before it.
function(zx_test_program program)
    get_property(sources DIRECTORY PROPERTY ZX_TEST_PROGRAM_${program}_SOURCES)
    get_property(deps DIRECTORY PROPERTY ZX_TEST_PROGRAM_${program}_DEPS)
    if(NOT sources)
        return()  # a program whose tests are still to come
    endif()
    list(REMOVE_DUPLICATES deps)
    _zx_test_executable(${program} "" "${sources}" "${deps}")
endfunction()

function(_zx_test_executable name no_unity sources deps)
    if(ZX_UNITY_TESTS AND NOT no_unity)
        _zx_unity_sources(${name} ${ZX_UNITY_BATCH_SIZE} units ${sources})
        add_executable(${name} ${units})
        if(ZX_UNITY_LIBRARIES)
            _zx_unity_check(${name} ${sources})
        endif()
    else()
        add_executable(${name} ${sources})
    endif()
    target_link_libraries(${name} PRIVATE zx_test_main zx_test_support ${deps})
    if(NOT ZX_TEST_DEBUG_INFO AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_link_options(${name} PRIVATE -Wl,--strip-debug)
    endif()
    zx_test_code(${name})
    add_dependencies(${name} zx_firebird_root)
endfunction()

# ctest's <name> (and <name>_server with SERVER) running <program>, with more environment.
function(_zx_add_tests name program server extra)
    set(env "QT_QPA_PLATFORM=offscreen" "ZX_SCHEMAS_DIR=${ZX_SCHEMAS_DIR}"
            "ZX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
            "ZX_CHAVE_ATUALIZACAO_PRIVADA=${ZX_CHAVE_ATUALIZACAO_PRIVADA_DEV}" ${extra})
    add_test(NAME ${name} COMMAND ${program})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    if(server)
        add_test(NAME ${name}_server COMMAND ${program})
        set_tests_properties(${name}_server PROPERTIES
            ENVIRONMENT "${env};ZX_TEST_SERVER_ENV=${ZX_TEST_SERVER_DIR}/server.env"
            FIXTURES_REQUIRED fbserver)
    endif()
endfunction()

# Called once every target exists (end of the top CMakeLists).
#
# moc only for the targets that have something to give it. AUTOMOC runs a step per target
# (cmake_autogen, which also runs the compiler for moc's predefined macros) and compiles its
# mocs_compilation.cpp, even when no file declares a Qt object: most targets here declare none.
# A target keeps AUTOMOC when one of its files, or the header beside one of its sources (which
# AUTOMOC also reads), names a moc macro or includes moc output. The scan runs at configure time,
# which scripts/build does at every build.
#
# The moc output of a target compiled in batches goes into its last batch, which has parsed the
# headers the output needs, instead of a unit of its own that parses them all again.
function(zx_finish_targets)
    _zx_moc_only_where_needed()
    _zx_library_pch()
    get_property(batched GLOBAL PROPERTY ZX_LAST_BATCHES)
    foreach(t IN LISTS batched)
        get_property(batch GLOBAL PROPERTY ZX_LAST_BATCH_${t})
        get_property(text GLOBAL PROPERTY ZX_LAST_BATCH_TEXT_${t})
        get_target_property(automoc ${t} AUTOMOC)
        if(automoc)
            get_target_property(bin ${t} BINARY_DIR)
            set(mocs ${bin}/${t}_autogen/mocs_compilation.cpp)
            cmake_path(GET batch PARENT_PATH batch_dir)
            file(RELATIVE_PATH rel ${batch_dir} ${mocs})
            string(APPEND text "#include \"${rel}\"\n")
            set_source_files_properties(${mocs} TARGET_DIRECTORY ${t}
                PROPERTIES HEADER_FILE_ONLY ON)
        endif()
        file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
    endforeach()
endfunction()

function(_zx_moc_only_where_needed)
    _zx_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(automoc ${t} AUTOMOC)
        if(NOT automoc)
            continue()
        endif()
        get_target_property(sources ${t} SOURCES)
        get_target_property(dir ${t} SOURCE_DIR)
        set(needs OFF)
        foreach(s IN LISTS sources)
            cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE)
            set(candidates ${s})
            if(s MATCHES "^(.*)\\.(cpp|cc|cxx)$")
                list(APPEND candidates ${CMAKE_MATCH_1}.h ${CMAKE_MATCH_1}.hpp ${CMAKE_MATCH_1}_p.h)
            endif()
            foreach(f IN LISTS candidates)
                if(EXISTS ${f} AND NOT IS_DIRECTORY ${f})
                    file(STRINGS ${f} hit LIMIT_COUNT 1
                        REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#[ \t]*include.*(\\.moc|moc_)")
                    if(hit)
                        set(needs ON)
                        break()
                    endif()
                endif()
            endforeach()
            if(needs)
                break()
            endif()
        endforeach()
        if(NOT needs)
            set_target_properties(${t} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
endfunction()

function(_zx_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _zx_targets_below(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The libraries that use Qt Widgets (most of them) share a precompiled image of the Qt Widgets
# classes and standard headers most of their files include: a library batch parses them in 2 to
# 3 s of processor, and there are some seventy batches. The rest (Qt Core alone, other flags)
# read their headers as text.
option(ZX_LIBRARY_PCH "Precompile the common Qt Widgets and standard headers for the libraries" ON)
set(ZX_LIBRARY_PCH_HEADERS
    <QCheckBox> <QDate> <QDialog> <QDir> <QFile> <QFileInfo> <QGridLayout> <QGroupBox>
    <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QString> <QStringList>
    <QTableView> <QTimer> <QToolButton> <QVBoxLayout>
    <algorithm> <cmath> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <utility> <vector>)

function(_zx_library_pch)
    if(NOT ZX_LIBRARY_PCH)
        return()
    endif()
    get_property(libs GLOBAL PROPERTY ZX_LIBRARIES)
    foreach(lib IN LISTS libs)
        get_target_property(type ${lib} TYPE)
        get_target_property(visibility ${lib} CXX_VISIBILITY_PRESET)
        get_target_property(options ${lib} COMPILE_OPTIONS)
        # Only the flags the image was made with: GCC would pass over it for any other.
        if(NOT type STREQUAL "STATIC_LIBRARY" OR visibility OR NOT "${options}" STREQUAL "${ZX_WARNINGS}")
            continue()
        endif()
        _zx_links_widgets(${lib} widgets)
        if(NOT widgets)
            continue()
        endif()
        if(NOT TARGET zx_library_pch)
            file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zx_library_pch.cpp CONTENT "// the libraries' headers' image\n")
            add_library(zx_library_pch OBJECT ${CMAKE_BINARY_DIR}/zx_library_pch.cpp)
            target_compile_options(zx_library_pch PRIVATE ${ZX_WARNINGS})
            target_link_libraries(zx_library_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
            set_target_properties(zx_library_pch PROPERTIES AUTOMOC OFF)
            target_precompile_headers(zx_library_pch PRIVATE ${ZX_LIBRARY_PCH_HEADERS})
        endif()
        target_precompile_headers(${lib} REUSE_FROM zx_library_pch)
    endforeach()
endfunction()

# Whether a library links Qt Widgets, itself or through the libraries it links.
function(_zx_links_widgets lib out)
    get_property(known GLOBAL PROPERTY ZX_LINKS_WIDGETS_${lib} SET)
    if(known)
        get_property(result GLOBAL PROPERTY ZX_LINKS_WIDGETS_${lib})
        set(${out} ${result} PARENT_SCOPE)
        return()
    endif()
    set_property(GLOBAL PROPERTY ZX_LINKS_WIDGETS_${lib} OFF)
    set(result OFF)
    if(lib STREQUAL "Qt6::Widgets" OR lib STREQUAL "Qt::Widgets")
        set(result ON)
    elseif(TARGET ${lib})
        set(links "")
        get_target_property(imported ${lib} IMPORTED)
        set(props INTERFACE_LINK_LIBRARIES)
        if(NOT imported)
            list(APPEND props LINK_LIBRARIES)
        endif()
        foreach(prop IN LISTS props)
            get_target_property(value ${lib} ${prop})
            if(value)
                list(APPEND links ${value})
            endif()
        endforeach()
        foreach(item IN LISTS links)
            if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
                set(item ${CMAKE_MATCH_1})
            endif()
            _zx_links_widgets(${item} reaches)
            if(reaches)
                set(result ON)
                break()
            endif()
        endforeach()
    endif()
    set_property(GLOBAL PROPERTY ZX_LINKS_WIDGETS_${lib} ${result})
    set(${out} ${result} PARENT_SCOPE)
endfunction()
