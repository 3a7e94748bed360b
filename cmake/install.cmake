# What `cmake --install` puts on a Linux system: the three programs, the desktop
# entry with its icons, the file type of the configuration files (.vae), the
# manual pages and the package's documents. Generated files (icon sizes,
# compressed manual pages and changelog) are made by the normal build.
include(GNUInstallDirs)

set(GNX_PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(GNX_PACKAGING_BINARY ${CMAKE_BINARY_DIR}/packaging)
set(GNX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/granexcfg)
set(GNX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(GNX_PROGRAMS granexcfg granexcfg-cli qtr-sim)
set(generated "")

foreach(program ${GNX_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Manual pages: written in roff, the version and month filled in, compressed
# as Debian wants them. SOURCE_DATE_EPOCH, when set, fixes the month.
string(TIMESTAMP GNX_MAN_DATE "%B %Y" UTC)
foreach(program ${GNX_PROGRAMS})
  configure_file(${GNX_PACKAGING_SOURCE}/man/${program}.1.in ${GNX_PACKAGING_BINARY}/man/${program}.1 @ONLY)
  set(page ${GNX_PACKAGING_BINARY}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND gzip -9 -n -k -f ${GNX_PACKAGING_BINARY}/man/${program}.1
    DEPENDS ${GNX_PACKAGING_BINARY}/man/${program}.1
    VERBATIM)
  list(APPEND generated ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(changelog ${GNX_PACKAGING_BINARY}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${GNX_PACKAGING_SOURCE}/changelog ${GNX_PACKAGING_BINARY}/changelog
  COMMAND gzip -9 -n -f ${GNX_PACKAGING_BINARY}/changelog
  DEPENDS ${GNX_PACKAGING_SOURCE}/changelog
  VERBATIM)
list(APPEND generated ${changelog})
install(FILES ${changelog} ${GNX_PACKAGING_SOURCE}/copyright DESTINATION ${GNX_DOC_DIR})

if(TARGET granexcfg)
  install(FILES ${GNX_PACKAGING_SOURCE}/granexcfg.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${GNX_PACKAGING_SOURCE}/granexcfg-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages RENAME granexcfg.xml)
  install(FILES ${GNX_PACKAGING_SOURCE}/granexcfg.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  install(FILES ${GNX_PACKAGING_SOURCE}/application-x-granexcfg-configuration.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/mimetypes)
  # The fixed sizes for menus and panels that do not draw SVG.
  find_program(GNX_RSVG_CONVERT rsvg-convert)
  if(GNX_RSVG_CONVERT)
    foreach(size ${GNX_ICON_SIZES})
      set(png ${GNX_PACKAGING_BINARY}/icons/${size}x${size}/granexcfg.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GNX_PACKAGING_BINARY}/icons/${size}x${size}
        COMMAND ${GNX_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
                ${GNX_PACKAGING_SOURCE}/granexcfg.svg
        DEPENDS ${GNX_PACKAGING_SOURCE}/granexcfg.svg
        VERBATIM)
      list(APPEND generated ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
  else()
    message(WARNING "rsvg-convert not found (Debian librsvg2-bin): the icon is installed as SVG only")
  endif()
endif()

add_custom_target(gnx_install_data ALL DEPENDS ${generated})
