# Installation and the Debian package: the program, its help page, the
# desktop entry and the icon in their standard places.
include(GNUInstallDirs)

set(QUILLET_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(QUILLET_ICON_SIZES 16 22 24 32 48 64 128 256)

# help.htm lies beside the program in the build folder too, so that
# Справка › Помощь works from build/quillet as it does once installed.
if(TARGET quillet)
  get_target_property(quillet_run_dir quillet RUNTIME_OUTPUT_DIRECTORY)
  if(NOT quillet_run_dir)
    set(quillet_run_dir ${PROJECT_BINARY_DIR}/src/app)
  endif()
  configure_file(${QUILLET_DATA_DIR}/help.htm ${quillet_run_dir}/help.htm COPYONLY)

  install(TARGETS quillet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The installed program looks for its help in <prefix>/share/quillet.
install(FILES ${QUILLET_DATA_DIR}/help.htm DESTINATION ${CMAKE_INSTALL_DATADIR}/quillet)
install(FILES ${QUILLET_DATA_DIR}/quillet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLET_DATA_DIR}/icons/quillet.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QUILLET_ICON_SIZES)
  install(FILES ${QUILLET_DATA_DIR}/icons/${size}x${size}/quillet.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package: `cpack -G DEB` in the build folder (needs dpkg-dev
# for the library dependencies).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Команда Quillet")
set(CPACK_PACKAGE_CONTACT "Команда Quillet <${QUILLET_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rich-text editor with a Russian interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillet edits plain text (Windows-1251), RTF documents and HTML pages, and\n\
offers many text tools: HTML markup and highlighting, case changes, syllable\n\
splitting, transliteration, code-page conversion, numbers and money in words,\n\
Roman numerals and ready-made inserts. Its interface is in Russian.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUILLET_WEBSITE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries the program links, their platform plugins among them,
# come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The spelling check links Hunspell (found by dpkg-shlibdeps too) and
# needs its dictionaries, without which it stays off.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libhunspell-1.7-0")
# The desktop's launcher opens help, the web page and mail; the about box
# takes Liberation Sans where MS Sans Serif is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, fonts-liberation2 | fonts-liberation, hunspell-ru, hunspell-en-us")
include(CPack)
