# What cmake --install puts under the prefix. The program looks for data.dat
# in ${TALMIREX_DATA_DIR}, which is fixed when configuring: configure with the
# prefix the game is installed to (-DCMAKE_INSTALL_PREFIX=...).
install(TARGETS talmirex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/data.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/talmirex)
