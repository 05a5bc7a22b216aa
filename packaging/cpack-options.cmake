# Read by cpack for each generator: the Debian package installs under /usr,
# the tarball holds a tree to unpack anywhere.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # What only the .deb carries: the lintian override, in share/lintian.
  set(CPACK_INSTALLED_DIRECTORIES "${CPACK_HASHPROBE_DEB_ONLY};usr")
endif()
