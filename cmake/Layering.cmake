# The layering the build keeps.
#
# Every library of src/ sits in a layer named by its top folder (zx_layers() in the top
# CMakeLists lists them, lowest first). A library may use libraries of lower layers and, among
# its own layer's, those it declares; never one above. "Use" is checked twice:
#   - at configure time, on what each library declares (DEPS, PRIVATE_DEPS): a dependency on a
#     higher layer, or a cycle, stops the configuration;
#   - at build time, on what its files include: a header of src/ belonging to a library that is
#     neither the library itself nor one it declares (directly, or through their DEPS) fails the
#     build (cmake/check-includes.cmake).

set(ZX_LAYERING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check-includes.cmake)

# zx_layers("<folder> ..." ...): the layers, lowest first; each argument is one layer, a list of
# top folders of src/ separated by spaces.
function(zx_layers)
    set_property(GLOBAL PROPERTY ZX_LAYERS "${ARGN}")
endfunction()

# The rank of the layer of a folder of src/ (its top folder), -1 when no layer names it.
function(zx_layer_of folder out)
    get_property(layers GLOBAL PROPERTY ZX_LAYERS)
    string(REGEX REPLACE "/.*" "" top "${folder}")
    set(rank 0)
    foreach(layer IN LISTS layers)
        string(REPLACE " " ";" members "${layer}")
        if(top IN_LIST members)
            set(${out} ${rank} PARENT_SCOPE)
            return()
        endif()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

function(zx_layering_register name)
    file(RELATIVE_PATH folder ${ZX_SRC_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY ZX_LIBRARIES ${name})
    set_property(TARGET ${name} PROPERTY ZX_FOLDER ${folder})
endfunction()

# Libraries of ours a target links: all it names itself, and what those pass on publicly.
function(_zx_used_libraries target libs out)
    get_target_property(direct ${target} LINK_LIBRARIES)
    set(found "")
    set(work "")
    foreach(d IN LISTS direct)
        if(d IN_LIST libs)
            list(APPEND work ${d})
        endif()
    endforeach()
    while(work)
        list(POP_FRONT work d)
        if(d IN_LIST found)
            continue()
        endif()
        list(APPEND found ${d})
        get_target_property(next ${d} INTERFACE_LINK_LIBRARIES)
        foreach(n IN LISTS next)
            if(n IN_LIST libs AND NOT n IN_LIST found)
                list(APPEND work ${n})
            endif()
        endforeach()
    endwhile()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Called once every library exists (end of the top CMakeLists).
function(zx_check_layering)
    get_property(libs GLOBAL PROPERTY ZX_LIBRARIES)
    set(folders_map "")
    set(all_folders "")
    foreach(lib IN LISTS libs)
        get_target_property(folder ${lib} ZX_FOLDER)
        zx_layer_of(${folder} rank)
        if(rank LESS 0)
            message(FATAL_ERROR "src/${folder} (${lib}) is in no layer: add its top folder to "
                "zx_layers() in CMakeLists.txt, at the place the architecture gives it.")
        endif()
        set(rank_${lib} ${rank})
        list(APPEND all_folders ${folder})
        list(APPEND owners_${folder} ${lib})
    endforeach()
    list(REMOVE_DUPLICATES all_folders)
    foreach(folder IN LISTS all_folders)
        list(JOIN owners_${folder} "," owners)
        list(GET owners_${folder} 0 first)
        list(APPEND folders_map "${folder}|${owners}|${rank_${first}}")
    endforeach()

    foreach(lib IN LISTS libs)
        get_target_property(folder ${lib} ZX_FOLDER)
        _zx_used_libraries(${lib} "${libs}" used)
        if(lib IN_LIST used)
            message(FATAL_ERROR "${lib} depends on itself through its DEPS: ${used}")
        endif()
        get_target_property(direct ${lib} LINK_LIBRARIES)
        foreach(d IN LISTS direct)
            if(d IN_LIST libs AND rank_${d} GREATER rank_${lib})
                get_target_property(dfolder ${d} ZX_FOLDER)
                message(FATAL_ERROR "${lib} (src/${folder}) declares ${d} (src/${dfolder}), a "
                    "library of a higher layer; the lower one must reach it through a registry "
                    "filled at start-up, or the code belongs lower.")
            endif()
        endforeach()
        set(allowed ${folder})
        foreach(u IN LISTS used)
            get_target_property(ufolder ${u} ZX_FOLDER)
            list(APPEND allowed ${ufolder})
        endforeach()
        list(REMOVE_DUPLICATES allowed)

        # The library's files: its sources under src/ and the headers of its folder (not those
        # of a sub-folder that is another library's).
        get_target_property(sources ${lib} SOURCES)
        get_target_property(source_dir ${lib} SOURCE_DIR)
        set(files "")
        foreach(s IN LISTS sources)
            cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${source_dir} NORMALIZE)
            cmake_path(IS_PREFIX ZX_SRC_DIR "${s}" inside)
            if(inside AND EXISTS "${s}")
                list(APPEND files "${s}")
            endif()
        endforeach()
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${ZX_SRC_DIR}/${folder}/*.h")
        foreach(h IN LISTS headers)
            file(RELATIVE_PATH rel ${ZX_SRC_DIR} ${h})
            set(owned ON)
            foreach(other IN LISTS all_folders)
                if(NOT other STREQUAL folder AND rel MATCHES "^${other}/"
                        AND other MATCHES "^${folder}/")
                    set(owned OFF)
                endif()
            endforeach()
            if(owned)
                list(APPEND files ${h})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES files)

        set(rank_lib ${rank_${lib}})
        set(spec ${CMAKE_BINARY_DIR}/layering/${lib}.cmake)
        set(stamp ${CMAKE_BINARY_DIR}/layering/${lib}.stamp)
        file(CONFIGURE OUTPUT ${spec} CONTENT [=[
set(LIB "@lib@")
set(FOLDER "@folder@")
set(RANK "@rank_lib@")
set(SRC "@ZX_SRC_DIR@")
set(ALLOWED "@allowed@")
set(FOLDERS_MAP "@folders_map@")
set(FILES "@files@")
set(STAMP "@stamp@")
]=] @ONLY)
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DSPEC=${spec} -P ${ZX_LAYERING_SCRIPT}
            DEPENDS ${files} ${spec} ${ZX_LAYERING_SCRIPT}
            COMMENT "Checking the includes of ${lib}"
            VERBATIM)
        add_custom_target(${lib}_layering DEPENDS ${stamp})
        add_dependencies(${lib} ${lib}_layering)
    endforeach()
endfunction()
