# QUENMAR_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour aborts at the first report
# instead of printing and going on, so a test that meets one fails.
#
# Include this before the first target is defined: the flags are directory
# wide so that the core, the windows, the tests and the fuzz targets all get
# them.
option(QUENMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(QUENMAR_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "QUENMAR_SANITIZE needs GCC or Clang, not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    add_compile_options(
        -fsanitize=address,undefined
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
