# The Debian package (cpack -G DEB, see scripts/package): what install.cmake
# installs, under /usr, stripped; the shared-library dependencies come from
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME granexcfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "GranexCfg maintainers <maintainers@users.noreply.c-seed-ee3dca07.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration and commissioning tool for QTR 500 evaluation units")
set(CPACK_PACKAGE_DESCRIPTION
"GranexCfg configures and commissions the QTR 500 evaluation units for
bulk-material flow, velocity and density sensors over a serial line, as the
Modbus RTU master: it reads, edits, writes, saves and compares a unit's
configuration, shows live values with a data logger and guides the
commissioning calibrations, in German, English and French.

The package holds the program granexcfg, the command-line tool
granexcfg-cli and the simulated unit qtr-sim for working without hardware.

The serial ports belong to the group dialout: add each user of the tools
to it once (sudo adduser USER dialout) and log in again.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's translations give its own dialogs (file, print) German and French texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
