# The Debian package (tools/package; or `cpack --config BUILD/CPackConfig.cmake`): what
# cmake/Install.cmake installs, under /usr. Its dependencies are worked out by dpkg-shlibdeps from
# the libraries the program links, so they name the packages (and versions) of the machine it is
# built on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumbrelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tumbrelo developers")
set(CPACK_PACKAGE_CONTACT "${TUMBRELO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for young children")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TUMBRELO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pick a monster, cook an ingredient at one of six kitchen stations (cut it with\n"
    "a knife, boil, fry, grill, blend or bake it), serve it on a plate and feed it\n"
    "to the monster, who chews, reacts by its taste and pays coins for more\n"
    "monsters, tools and ingredients.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program opens the GL driver through libEGL and SDL at run time; Mesa's is the one tested.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")

include(CPack)
