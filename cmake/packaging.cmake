# Installing and packaging (make package, tools/package.sh).
#
# Linux: cmake --install puts trp520 and radiosim in bin/ and the manual
# page in share/man/man1/ (GNUInstallDirs), the README in the package's doc
# directory and the pages of docs/ in its docs/ folder, where the README's
# links find them; CPack makes a Debian package of that, its dependencies
# worked out from the binaries by dpkg-shlibdeps, and libharu (opened, not
# linked). Windows: trp520.exe, the README and the licence at the top of a
# zip, the pages of docs/ in its docs/ folder.
include(GNUInstallDirs)
file(GLOB TRP520_DOC_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)

set(CPACK_PACKAGE_NAME trp520)
set(CPACK_PACKAGE_VENDOR "trp520")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program and configure TR 520 / TR 510 mobile FM transceivers")
set(CPACK_PACKAGE_DESCRIPTION
    "trp520 edits the data set of a TR 520 or TR 510 radio (radio-wide options, up to\n"
    "99 channels, a comment) on 80x25 text screens in Portuguese, keeps data sets in\n"
    "data files, prints a listing (raw ESC/P, a plain-text job or a PDF file), and\n"
    "reads or programs a radio over the serial programming cable. radiosim plays a\n"
    "radio on a pseudo-terminal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
# A licence file, when the tree has one, goes with both packages.
set(TRP520_LICENCE)
foreach(name LICENSE LICENSE.txt COPYING)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${name})
    set(TRP520_LICENCE ${CMAKE_SOURCE_DIR}/${name})
    break()
  endif()
endforeach()

if(WIN32)
  install(TARGETS trp520 RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  install(FILES ${TRP520_DOC_PAGES} DESTINATION docs)
  if(TRP520_LICENCE)
    install(FILES ${TRP520_LICENCE} DESTINATION .)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME trp520-${PROJECT_VERSION}-windows-x86_64)
else()
  install(TARGETS trp520 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET radiosim)
    install(TARGETS radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  # Manual pages go compressed (gzip -n: the same bytes on every build).
  find_program(TRP520_GZIP gzip REQUIRED)
  set(man_page ${CMAKE_BINARY_DIR}/man/trp520.1.gz)
  add_custom_command(OUTPUT ${man_page}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND ${TRP520_GZIP} -9nc ${CMAKE_SOURCE_DIR}/docs/trp520.1 > ${man_page}
                     DEPENDS docs/trp520.1 VERBATIM)
  add_custom_target(trp520_man ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${TRP520_DOC_PAGES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  if(TRP520_LICENCE)
    install(FILES ${TRP520_LICENCE} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
  endif()

  set(CPACK_GENERATOR DEB)
  set(TRP520_MAINTAINER "trp520 developers" CACHE STRING "The Debian package's Maintainer field")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRP520_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # libharu is opened when a PDF is written, not linked, so dpkg-shlibdeps
  # cannot see it: named here (CPack adds what it works out to this).
  if(TRP520_HPDF_PACKAGE)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS ${TRP520_HPDF_PACKAGE})
  endif()
  # lp and lpoptions, for the spooler's printers; a listing to a file or a
  # PDF needs neither.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()
include(CPack)
