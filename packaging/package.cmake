# `make package`: one Debian package of what `make install` puts in place
# (the two programs, the Hamlib module, the manual pages, the sample station
# file, the copyright file and the bash completion), built by CPack's DEB
# generator into the build directory as kestrel_VERSION_ARCH.deb.
#
# Before the archive is made, debian_tree.cmake finishes the staged tree as
# Debian wants it (binaries stripped, manual pages and changelog compressed,
# lintian's overrides in place) and reads the
# libraries each program needs with dpkg-shlibdeps: what the programs need
# is Depends, what only the Hamlib module needs is Recommends, because
# Kestrel loads the module only for a port bound to a Hamlib radio and runs
# without it otherwise.

set(KESTREL_PACKAGE_MAINTAINER "Kestrel developers <kestrel-devel@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KESTREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shortwave receiver control and station schedules")
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt CPACK_PACKAGE_DESCRIPTION)
# A changed description is read again at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTREL_PACKAGE_MAINTAINER}")
# The dependencies are read by debian_tree.cmake, per file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_tree.cmake)
set(CPACK_KESTREL_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
set(CPACK_KESTREL_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)
set(CPACK_KESTREL_STRIP ${CMAKE_STRIP})
set(CPACK_KESTREL_MODULE ${CMAKE_INSTALL_LIBDIR}/kestrel/kestrel-hamlib${CMAKE_SHARED_MODULE_SUFFIX})

include(CPack)
