# Desktop integration for Linux and the other freedesktop.org systems: the
# menu entry, the icon in the hicolor theme, the AppStream metainfo that
# software centres read and the manual page. The program itself is installed by its own target.
if(NOT QUENMAR_WITH_WINDOWS OR WIN32 OR APPLE)
    return()
endif()

include(GNUInstallDirs)

# One reverse-DNS name ties the three together: the .desktop file is named
# after it, names the icon by it, and the metainfo launches it.
set(QUENMAR_APP_ID io.github.tolvern.quenmar)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

install(FILES ${packaging_dir}/linux/${QUENMAR_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release it describes is this project's version.
configure_file(${packaging_dir}/linux/${QUENMAR_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/packaging/${QUENMAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${QUENMAR_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page, dated and numbered with this release.
configure_file(${packaging_dir}/linux/quenmar.1.in ${PROJECT_BINARY_DIR}/packaging/quenmar.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/quenmar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size 16 32 48)
    install(FILES ${packaging_dir}/icons/quenmar-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${QUENMAR_APP_ID}.png)
endforeach()
install(FILES ${packaging_dir}/icons/quenmar.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${QUENMAR_APP_ID}.svg)

# Installs the build into a scratch tree and validates what landed there.
# Without desktop-file-validate or appstreamcli the test is reported as
# skipped rather than passed.
if(QUENMAR_BUILD_TESTS)
    add_test(NAME desktop_install_validates
        COMMAND sh ${packaging_dir}/linux/validate-install.sh
            ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/desktop-install
            ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_DATADIR} ${CMAKE_INSTALL_BINDIR} ${QUENMAR_APP_ID})
    set_tests_properties(desktop_install_validates PROPERTIES
        SKIP_RETURN_CODE 77
        TIMEOUT 120)
endif()
