# The game program itself under a display: its window opens, its frame loop runs and
# Escape ends it, on a private Xvfb display. Skipped without Xvfb or the X test extension.
find_program(VT_PYTHON3 python3)
if(VT_PYTHON3)
  add_test(NAME app.GameWindowEndsOnEscape
           COMMAND ${VT_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/app/game_window_escape.py $<TARGET_FILE:vortelan>)
  set_tests_properties(app.GameWindowEndsOnEscape PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  # The same with a board plug-in whose start never returns (tests/input builds it).
  add_test(NAME app.GameWithAStuckBoardEndsOnEscape
           COMMAND ${VT_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/app/game_window_escape.py $<TARGET_FILE:vortelan>
                   ${CMAKE_BINARY_DIR}/tests/board-fixtures/stuck-start/qxusb.so)
  set_tests_properties(app.GameWithAStuckBoardEndsOnEscape PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
# The start tests run the game program itself, copied into a root of their own.
add_dependencies(${VT_TEST_TARGET} vortelan)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_GAME="$<TARGET_FILE:vortelan>")
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
