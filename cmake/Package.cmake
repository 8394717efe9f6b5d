# The Debian packages (tools/package; or `cpack --config BUILD/CPackConfig.cmake`): what
# cmake/Install.cmake installs, under /usr, as Debian packs a game:
#   tumbrelo_<version>_<arch>.deb      the program, its menu entry, icons, metainfo, manual page;
#                                      its dependencies worked out by dpkg-shlibdeps from the
#                                      libraries the program links, plus tumbrelo-data
#   tumbrelo-data_<version>_all.deb    the content, the same for every architecture
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumbrelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tumbrelo developers")
set(CPACK_PACKAGE_CONTACT "${TUMBRELO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TUMBRELO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(about "Pick a monster, cook an ingredient at one of six kitchen stations (cut it with\n"
          "a knife, boil, fry, grill, blend or bake it), serve it on a plate and feed it\n"
          "to the monster, who chews, reacts by its taste and pays coins for more\n"
          "monsters, tools and ingredients.")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tumbrelo)
string(CONCAT CPACK_COMPONENT_PROGRAM_DESCRIPTION "cooking game for young children\n" ${about})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is opened at run time, when the sound device opens: dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "tumbrelo-data (= ${PROJECT_VERSION}), libsdl2-mixer-2.0-0")
# The program opens the GL driver through libEGL and SDL at run time; Mesa's is the one tested.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME tumbrelo-data)
string(CONCAT CPACK_COMPONENT_DATA_DESCRIPTION "cooking game for young children - content\n" ${about} "\n"
              ".\n"
              "This package holds the game's pictures, sounds, skeletons and fonts.")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)

include(CPack)
