# What cmake --install puts under the prefix: the program, its sounds, the
# desktop entry, the icons, the AppStream metainfo and the manual page. The
# program finds data.dat relative to itself (BINDIR/../share/talmirex, or
# wherever TALMIREX_INSTALL_DATADIR puts it), so the installed tree may be
# installed into any prefix and moved.
set(TALMIREX_APP_ID org.talmirex.Talmirex)
# The metainfo names a home page and screenshots only where they are given:
# a packager's validator fetches them, so a made-up address fails it.
set(TALMIREX_HOMEPAGE "" CACHE STRING "The game's home page, for the AppStream metainfo (left out when empty)")
set(TALMIREX_SCREENSHOTS_URL "" CACHE STRING
    "Where the pictures of docs/screenshots are published, for the AppStream metainfo (left out when empty)")
# Builds configured before kept a made-up address in their cache: forgotten.
foreach(address TALMIREX_HOMEPAGE TALMIREX_SCREENSHOTS_URL)
  if(${address} MATCHES "^https?://talmirex\\.example\\.org")
    set_property(CACHE ${address} PROPERTY VALUE "")
  endif()
endforeach()
set(TALMIREX_METAINFO_HOMEPAGE "")
if(TALMIREX_HOMEPAGE)
  set(TALMIREX_METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${TALMIREX_HOMEPAGE}</url>")
endif()
set(TALMIREX_METAINFO_SCREENSHOTS "")
if(TALMIREX_SCREENSHOTS_URL)
  set(shots "")
  foreach(shot "title.png|The title screen" "world-768.png|A round: the landscape, the shells and the clock"
               "score.png|The score screen with the best five")
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 file)
    list(GET shot 1 caption)
    set(type "")
    if(shots STREQUAL "")
      set(type " type=\"default\"")
    endif()
    string(APPEND shots "\n    <screenshot${type}>\n      <caption>${caption}</caption>\n"
           "      <image type=\"source\" width=\"640\" height=\"480\">${TALMIREX_SCREENSHOTS_URL}/${file}</image>\n"
           "    </screenshot>")
  endforeach()
  set(TALMIREX_METAINFO_SCREENSHOTS "\n  <screenshots>${shots}\n  </screenshots>")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/${TALMIREX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${TALMIREX_APP_ID}.metainfo.xml @ONLY)
# The manual page names the version and the data folder of this build.
configure_file(${CMAKE_CURRENT_LIST_DIR}/talmirex.6.in ${CMAKE_BINARY_DIR}/dist/talmirex.6 @ONLY)

install(TARGETS talmirex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/data.dat DESTINATION ${TALMIREX_INSTALL_DATADIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TALMIREX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TALMIREX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/talmirex-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TALMIREX_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/dist/talmirex.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
