# What scripts/package builds with CPack: on Windows a zip, on Linux a
# tarball and a .deb, each holding what `cmake --install` installs.
set(CPACK_PACKAGE_NAME ctlkit)
set(CPACK_PACKAGE_VENDOR "the ctlkit developers")
set(CPACK_PACKAGE_CONTACT "the ctlkit developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Record-style wrappers around the standard controls, a registry manager and a counted string")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ctlkit-${PROJECT_VERSION}-win32)
  # Beside bin/, include/ and lib/, where a Windows user looks first.
  set(ctlkit_docs .)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_PACKAGE_FILE_NAME ctlkit-${PROJECT_VERSION}-Linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "libctlkit.so.1 over libhostwin.so.1, the host's stand-in for the\nplatform, with the headers, the CMake package and ctlkit-reg.")
  # The run-time dependencies (libc, libstdc++, SQLite) are read from the libraries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(ctlkit_docs ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${ctlkit_docs})
install(FILES docs/reference.md DESTINATION ${ctlkit_docs}/docs)

include(CPack)
