# The browser build, included by CMakeLists.txt when configured with
# Emscripten (scripts/web.sh does that): the program as talmirex.js and
# talmirex.wasm, and the replay test, the recorded rounds' test compiled to
# WebAssembly and run in the browser by tests/web/browser_test.mjs.
#
# The program's loop stays the native one: it gives the browser its turn at
# every flip and wait (platform/page_browser.cpp), which Asyncify makes possible.

set(TALMIREX_WEB_LINK_OPTIONS
  -flto
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  # The loop reaches its waits through direct calls only (no wait behind a
  # function pointer): the rest of the game runs uninstrumented.
  -sASYNCIFY_IGNORE_INDIRECT=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The page's keys for the game (platform/page_keys_browser.cpp).
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_BrowserPageKey\",\"_BrowserPageCharacter\"]"
  # SDL's audio resumes the browser's audio at the first click or key.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]"
  --pre-js ${CMAKE_SOURCE_DIR}/web/talmirex.js)
string(REPLACE ";" " " TALMIREX_WEB_LINK_FLAGS "${TALMIREX_WEB_LINK_OPTIONS}")

# WebAssembly's SIMD for the game's blits and the platform's conversions.
target_compile_options(talmirex_platform PRIVATE -msimd128 -flto)
target_compile_options(talmirex_game PRIVATE -msimd128 -flto)

set_target_properties(talmirex PROPERTIES SUFFIX ".js" LINK_FLAGS "${TALMIREX_WEB_LINK_FLAGS}"
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/talmirex.js)

# The recorded rounds' test, with Google Test built from Debian's sources.
set(TALMIREX_GTEST_SOURCE "/usr/src/googletest/googletest" CACHE PATH "Google Test's sources")
if(EXISTS ${TALMIREX_GTEST_SOURCE}/src/gtest-all.cc)
  add_library(talmirex_web_gtest STATIC ${TALMIREX_GTEST_SOURCE}/src/gtest-all.cc)
  target_include_directories(talmirex_web_gtest SYSTEM PUBLIC ${TALMIREX_GTEST_SOURCE}/include
    PRIVATE ${TALMIREX_GTEST_SOURCE})
  add_executable(talmirex_replays
    ${CMAKE_SOURCE_DIR}/tests/replay/replay_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/fixtures.cpp
    ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
  target_link_libraries(talmirex_replays PRIVATE talmirex_game talmirex_web_gtest)
  # The test's files lie where the page puts them: resources/ and tests/ at the root.
  target_compile_definitions(talmirex_replays PRIVATE TALMIREX_SOURCE_DIR="" TALMIREX_BINARY="")
  set_target_properties(talmirex_replays PROPERTIES SUFFIX ".js" LINK_FLAGS "${TALMIREX_WEB_LINK_FLAGS}"
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/talmirex.js)
endif()

# The round frame's own cost (bench/round_frame_cost.cpp), for the same
# program's native figure.
add_executable(talmirex_round_frame_cost ${CMAKE_SOURCE_DIR}/bench/round_frame_cost.cpp)
target_link_libraries(talmirex_round_frame_cost PRIVATE talmirex_game)
set_target_properties(talmirex_round_frame_cost PROPERTIES SUFFIX ".js" LINK_FLAGS "${TALMIREX_WEB_LINK_FLAGS}"
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/talmirex.js)
