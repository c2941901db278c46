# Packages made by `cpack` from an installed build:
# - native builds: two Debian packages, libzorcc1 (libzorcc and libzorcore)
#   and libzorcc-dev (header, name links, CMake package, pkg-config file),
#   installing under /usr;
# - the Windows build: one zip with bin/ (zorcc.dll, zorcore.dll), lib/ (the
#   import libraries, the CMake package, the pkg-config file) and include/.
set(CPACK_PACKAGE_NAME zorcc)
set(CPACK_PACKAGE_VENDOR "zorcc developers")
set(CPACK_PACKAGE_CONTACT "zorcc developers <zorcc@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Image color-conversion primitives with a flat C interface")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
  set(CPACK_COMPONENTS_ALL runtime development)
  set(CPACK_PACKAGE_FILE_NAME zorcc-${PROJECT_VERSION}-windows-x86_64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL runtime development)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzorcc1)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libc6 (>= 2.34)")
  set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "The shared libraries: libzorcc and the libzorcore it imports its cache-size query from.")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzorcc-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libzorcc1 (= ${PROJECT_VERSION})")
  set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
      "Development files: the header zorcc.h, the link-time library names, the CMake package (find_package(zorcc)) and the pkg-config file.")
endif()

include(CPack)
