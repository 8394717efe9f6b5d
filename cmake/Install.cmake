# Installing the game: `cmake --install BUILD --prefix PREFIX` lays out
#   bin/tumbrelo                                  the program (games/ in the Debian package)
#   share/tumbrelo/assets/                        the generated content (double-size pictures too,
#                                                 when the build made them), the fonts' licences
#   share/applications/<id>.desktop               the desktop's menu entry
#   share/metainfo/<id>.metainfo.xml              AppStream metainfo (software centres)
#   share/icons/hicolor/NxN/apps/tumbrelo.png     the icon, drawn by the content generator
#   share/man/man6/tumbrelo.6.gz                  the manual page
#   share/doc/tumbrelo{,-data}/copyright, changelog.gz   who made what, under which licence; releases
#   share/lintian/overrides/tumbrelo-data         the package checker's one known false alarm
# in two components: `program` (the program and what the desktop reads) and `data` (the content,
# the same on every machine), which the Debian build makes two packages of.
# The installed program finds its content beside it (<exe>/../share/tumbrelo/assets) and keeps
# progress in the per-user data folder. cmake/Package.cmake makes a Debian package of the same.
include(GNUInstallDirs)

set(TUMBRELO_APP_ID "com.veltaworks.Tumbrelo" CACHE STRING
    "The reverse-DNS name of the desktop entry and the AppStream metainfo")
set(TUMBRELO_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "The game's licence as an SPDX expression (metainfo and copyright file)")
set(TUMBRELO_HOMEPAGE "https://example.com/tumbrelo" CACHE STRING "The game's web page")
set(TUMBRELO_DEVELOPER_ID "com.veltaworks" CACHE STRING "The developer's reverse-DNS name (metainfo)")
set(TUMBRELO_PACKAGE_MAINTAINER "The Tumbrelo developers <tumbrelo@example.com>" CACHE STRING
    "Who answers for the package (name and address): the Debian package and its changelog")
# Debian keeps games' programs in /usr/games (tools/package builds with games); the program finds
# its content from either place, as both sit beside share/.
set(TUMBRELO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the program is installed, under the prefix")

# The installed program is the launcher's main without the build tree's content folder compiled
# in: an installed copy must never read a build tree's content, however old, when one exists on
# the machine, and a package must not carry the path of the tree it was built in.
add_executable(tumbrelo_installed ${PROJECT_SOURCE_DIR}/apps/desktop/main.cpp)
target_link_libraries(tumbrelo_installed PRIVATE tumbrelo_desktop tumbrelo_warnings)
set_target_properties(tumbrelo_installed PROPERTIES OUTPUT_NAME tumbrelo
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/installed)
install(TARGETS tumbrelo_installed RUNTIME DESTINATION ${TUMBRELO_INSTALL_BINDIR} COMPONENT program)

# The desktop entry, metainfo, manual page and copyright file, from apps/desktop/data/.
set(data_in ${PROJECT_SOURCE_DIR}/apps/desktop/data)
set(data_out ${CMAKE_BINARY_DIR}/desktop-data)
configure_file(${data_in}/tumbrelo.desktop.in ${data_out}/${TUMBRELO_APP_ID}.desktop @ONLY)
configure_file(${data_in}/tumbrelo.metainfo.xml.in ${data_out}/${TUMBRELO_APP_ID}.metainfo.xml @ONLY)
configure_file(${data_in}/copyright.in ${data_out}/copyright @ONLY)
configure_file(${data_in}/changelog.in ${data_out}/changelog @ONLY)
find_program(TUMBRELO_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${data_out}/tumbrelo.6.gz ${data_out}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${data_in}/tumbrelo.6 ${data_out}/tumbrelo.6
  # -n: no name or time stamp in the header, so the package's bytes do not depend on the day.
  COMMAND ${TUMBRELO_GZIP} -9nkf ${data_out}/tumbrelo.6 ${data_out}/changelog
  DEPENDS ${data_in}/tumbrelo.6 ${data_out}/changelog
  VERBATIM)
add_custom_target(tumbrelo_desktop_data ALL DEPENDS ${data_out}/tumbrelo.6.gz ${data_out}/changelog.gz)

install(FILES ${data_out}/${TUMBRELO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
install(FILES ${data_out}/${TUMBRELO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(FILES ${data_out}/tumbrelo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
# Debian wants them in each package's own documentation folder.
foreach(component program data)
  set(doc_folder tumbrelo)
  if(component STREQUAL data)
    set(doc_folder tumbrelo-data)
  endif()
  install(FILES ${data_out}/copyright ${data_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${doc_folder}
          COMPONENT ${component})
endforeach()

# What an install needs built, for a build of that alone (tools/package).
add_custom_target(tumbrelo_installable DEPENDS tumbrelo_installed tumbrelo_desktop_data)

if(TUMBRELO_BUILD_CONTENT)
  # The review sheets and the build's stamps stay in the build; the icons go to the icon theme.
  install(DIRECTORY ${TUMBRELO_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tumbrelo/assets COMPONENT data
          PATTERN review EXCLUDE PATTERN appicons EXCLUDE REGEX "/\\.stamp[^/]*$" EXCLUDE)
  install(FILES ${data_in}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME tumbrelo-data COMPONENT data)
  install(DIRECTORY ${TUMBRELO_ASSETS_DIR}/appicons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          COMPONENT program)
  add_dependencies(tumbrelo_installable tumbrelo_content_tree)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
