# Windows resources for the quenmar executable: the icon group MAINICON, the
# version record (company Tolvern, file and product version from the project's
# version with a fourth field 0) and the manifest that asks for the common
# controls in version 6 (visual styles).
#
#   quenmar_add_windows_resources(<target>)
#
# also makes <target> a GUI-subsystem program. It does nothing elsewhere than
# on Windows, so it can be called unconditionally.

# Resource compilers are a language of their own to CMake; enabling one must
# happen at file scope, not inside the function.
if(NOT WIN32)
    function(quenmar_add_windows_resources target)
    endfunction()
    return()
endif()
enable_language(RC)

# The version in the four fields Windows shows, written where the resource
# script and the manifest read it. The folder is kept globally, since the
# function may be called from a project that adds this one beside it.
set(QUENMAR_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," QUENMAR_FILE_VERSION_FIELDS ${QUENMAR_FILE_VERSION})
set(generated ${PROJECT_BINARY_DIR}/packaging/windows)
file(CONFIGURE OUTPUT ${generated}/quenmar-version.h CONTENT
"#define QUENMAR_FILE_VERSION_FIELDS ${QUENMAR_FILE_VERSION_FIELDS}
#define QUENMAR_FILE_VERSION \"${QUENMAR_FILE_VERSION}\"
")
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/quenmar.manifest.in ${generated}/quenmar.manifest @ONLY)
set_property(GLOBAL PROPERTY quenmar_windows_generated ${generated})

function(quenmar_add_windows_resources target)
    # Beside this file, wherever the caller is (the benchmarks call it too).
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows)
    get_property(generated GLOBAL PROPERTY quenmar_windows_generated)
    target_sources(${target} PRIVATE ${dir}/quenmar.rc)
    if(MSVC)
        # The MSVC linker merges a .manifest source into the manifest it embeds.
        target_sources(${target} PRIVATE ${generated}/quenmar.manifest)
    else()
        # windres embeds it from the .rc and, like the preprocessor, finds the
        # icon and the manifest through the include path.
        target_compile_definitions(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:QUENMAR_EMBED_MANIFEST>)
        target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${dir}>)
    endif()
    target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${generated}>)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
