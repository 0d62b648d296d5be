# Kinlet's Debian package, made by CPack (scripts/package builds it): the programs and what
# packaging/ installs, under /usr. Its dependencies are the ones dpkg-shlibdeps finds for the
# programs' shared libraries; none is written by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kinlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${KINLET_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GEDCOM reader that checks and reports family history files")
# The long description, under the summary line.
set(CPACK_PACKAGE_DESCRIPTION
    "Kinlet reads GEDCOM files (5.5.1, 5.5 and older, GEDCOM 1.0 and 2.0, FTW
TEXT; ANSEL, UTF-8, UTF-16, ANSI), checks every line against the grammar of
the version the file declares, logs every problem as a coded message with its
line, links all records, and presents everything in one hyperlinked report.
It never changes the files it reads.
.
This package holds the desktop app, kinlet, and kinlet-cli, which checks
files and writes reports from scripts, with JSON Lines output for CI
pipelines.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
