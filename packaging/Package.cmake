# The Linux package: `cmake --build <dir> --target package` makes rampdrive_<version>_<arch>.deb
# with the program, its content folder, a desktop entry and the icon drawn at build time.

# Installed layout: bin/rampdrive finds its content in ../share/rampdrive/content.
install(TARGETS rampdrive RUNTIME DESTINATION bin)
# The data files the game reads at run time: levels and UI texts (texts/*.json), and any picture,
# sound or model placed there. content/BuildSettings.json is compiled in as well.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/rampdrive/content
        FILES_MATCHING PATTERN "*.json" PATTERN "*.txt" PATTERN "*.png" PATTERN "*.wav"
                       PATTERN "*.ogg" PATTERN "*.obj" PATTERN "*.csv")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/rampdrive.desktop DESTINATION share/applications)

add_executable(rampdrive_icon ${CMAKE_SOURCE_DIR}/packaging/MakeIcon.cpp)
target_link_libraries(rampdrive_icon PRIVATE rd_engine rd_warnings)
set(RD_ICON_FILE ${CMAKE_BINARY_DIR}/packaging/rampdrive.png)
add_custom_command(OUTPUT ${RD_ICON_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND rampdrive_icon ${RD_ICON_FILE}
  DEPENDS rampdrive_icon
  COMMENT "Drawing the package icon")
add_custom_target(rampdrive_icon_png ALL DEPENDS ${RD_ICON_FILE})
install(FILES ${RD_ICON_FILE} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rampdrive)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player 3D car-stunt game")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a car from the spawn point to the finish over ramps, jumps, lifts, containers, gates and turntables, across 490 levels.")
set(CPACK_PACKAGE_CONTACT "Rampdrive developers <rampdrive@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library packages from what the binary links; the font is read at run time, links open
# through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded at the first request, not linked, so the library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
