# What an installation holds: the commands in bin, a manual page for each in section 1, and
# the README among the documentation, and the Python package brinovex where it is built
# (its rule is in python/CMakeLists.txt). tools/install and tools/uninstall (make install and
# make uninstall) drive these rules into any prefix; make deb packs the same layout under
# /usr as a Debian package.
include(GNUInstallDirs)

set(brinovex_commands brinovex_inclusion brinovex_props brinovex)
if(TARGET brinovex_batch)
  list(APPEND brinovex_commands brinovex_batch)
endif()
install(TARGETS ${brinovex_commands} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The manual pages carry the project's version in their footer.
foreach(command IN LISTS brinovex_commands)
  configure_file(man/${command}.1.in ${PROJECT_BINARY_DIR}/man/${command}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${command}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Everything the install rules take from the build, and nothing else (no tests): what
# make install builds.
add_custom_target(brinovex_installed DEPENDS ${brinovex_commands})
if(TARGET brinovex_python)
  add_dependencies(brinovex_installed brinovex_python)
endif()
install(FILES doc/vein3.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)

set(BRINOVEX_MAINTAINER "brinovex maintainers <brinovex@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brinovex)
set(CPACK_PACKAGE_CONTACT "${BRINOVEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for fluid inclusions of the H2O-NaCl system")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "From the phase transitions of a fluid inclusion measured under the\n"
    "microscope (final ice melting, halite dissolution, liquid-vapour\n"
    "homogenization) brinovex derives its salinity, bulk density,\n"
    "homogenization pressure and isochore: one inclusion at a time in a\n"
    "console dialogue (brinovex_inclusion), whole tables of inclusions with a\n"
    "pressure-temperature plot (brinovex_batch), quick numbers of brines,\n"
    "water, phase boundaries and single inclusions in the units of the bench\n"
    "(brinovex), and single evaluations of its water and H2O-NaCl models\n"
    "(brinovex_props).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries the commands link (C++ runtime, PLplot) are found by
# dpkg-shlibdeps; PLplot's Cairo driver is loaded only when a plot is drawn, so it is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET brinovex_batch)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS plplot-driver-cairo)
endif()
# import brinovex needs numpy, and brinovex.batch pandas.
if(TARGET _brinovex)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-numpy, python3-pandas")
endif()
include(CPack)

# The tests of the installation itself: install, run, render, uninstall, package. They check
# the build as shipped, so the sanitizer build leaves them out.
if(NOT BRINOVEX_SANITIZE)
  brinovex_tests(install_tests install brinovex_version)
  list(JOIN brinovex_commands " " command_names)
  target_compile_definitions(install_tests PRIVATE BRINOVEX_BUILD_DIR="${PROJECT_BINARY_DIR}"
                             BRINOVEX_COMMANDS="${command_names}")
  target_include_directories(install_tests PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(install_tests ${brinovex_commands})
endif()
