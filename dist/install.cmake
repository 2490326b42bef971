# What cmake --install puts under the prefix: the program, its sounds, the
# desktop entry, the icons, the AppStream metainfo and the manual page. The
# program looks for data.dat in TALMIREX_DATA_DIR, which is fixed when
# configuring: configure with the prefix the game is installed to
# (-DCMAKE_INSTALL_PREFIX=...).
set(TALMIREX_APP_ID org.talmirex.Talmirex)
set(TALMIREX_HOMEPAGE "https://talmirex.example.org/" CACHE STRING "The game's home page, for the AppStream metainfo")
set(TALMIREX_SCREENSHOTS_URL "https://talmirex.example.org/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots are published, for the AppStream metainfo")
configure_file(${CMAKE_CURRENT_LIST_DIR}/${TALMIREX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${TALMIREX_APP_ID}.metainfo.xml @ONLY)

install(TARGETS talmirex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/data.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/talmirex)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TALMIREX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TALMIREX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/talmirex-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TALMIREX_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/talmirex.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
