# Read by cpack as it makes a package. A Debian package holds the program in
# /usr/games and looks for its files under /usr/share: that needs a build
# configured for the prefix /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PELKIN_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "pelkin: the Debian package needs a build configured with -DCMAKE_INSTALL_PREFIX=/usr "
    "(this one is for ${CPACK_PELKIN_INSTALL_PREFIX}); see README.md, Install")
endif()
