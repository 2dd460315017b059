# Windows resources for the quenmar executable: the icon group MAINICON, the
# version record (company Tolvern, file and product version 1.0.0.0) and the
# manifest that asks for the common controls in version 6 (visual styles).
#
#   quenmar_add_windows_resources(<target>)
#
# also makes <target> a GUI-subsystem program. It does nothing elsewhere than
# on Windows, so it can be called unconditionally.

# Resource compilers are a language of their own to CMake; enabling one must
# happen at file scope, not inside the function.
if(WIN32)
    enable_language(RC)
endif()

function(quenmar_add_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    # Beside this file, wherever the caller is (the benchmarks call it too).
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows)
    target_sources(${target} PRIVATE ${dir}/quenmar.rc)
    if(MSVC)
        # The MSVC linker merges a .manifest source into the manifest it embeds.
        target_sources(${target} PRIVATE ${dir}/quenmar.manifest)
    else()
        # windres embeds it from the .rc and, like the preprocessor, finds the
        # icon and the manifest through the include path.
        target_compile_definitions(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:QUENMAR_EMBED_MANIFEST>)
        target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${dir}>)
    endif()
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
