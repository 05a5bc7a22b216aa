# Read by cpack for each generator: the Debian package installs under /usr,
# the tarball holds a tree to unpack anywhere.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
