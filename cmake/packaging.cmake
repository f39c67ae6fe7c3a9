# What scripts/package builds with CPack: on Windows a zip, on Linux a
# tarball, each holding what `cmake --install` installs (the Debian packages
# are built from debian/).
set(CPACK_PACKAGE_NAME ctlkit)
set(CPACK_PACKAGE_VENDOR "the ctlkit developers")
set(CPACK_PACKAGE_CONTACT "ctlkit developers <developers@ctlkit.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Record-style wrappers around the standard controls, a registry manager and a counted string")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# With debug files the binaries are stripped as their debug files are made.
if(NOT CTLKIT_DEBUG_FILES)
  set(CPACK_STRIP_FILES ON)
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  string(REGEX REPLACE "\\.zip$" "" CPACK_PACKAGE_FILE_NAME ${CTLKIT_PACKAGE_FILE})
  # Beside bin/, include/ and lib/, where a Windows user looks first.
  set(ctlkit_docs .)
else()
  set(CPACK_GENERATOR TGZ)
  string(REGEX REPLACE "\\.tar\\.gz$" "" CPACK_PACKAGE_FILE_NAME ${CTLKIT_PACKAGE_FILE})
  set(ctlkit_docs ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${ctlkit_docs})
install(FILES docs/reference.md DESTINATION ${ctlkit_docs}/docs)

include(CPack)
