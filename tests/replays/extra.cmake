# The stored games are replayed by the vortelan-headless program.
add_dependencies(${VT_TEST_TARGET} vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>"
  VT_STORED_REPLAYS="${CMAKE_CURRENT_LIST_DIR}")
# A game played in the window by key presses, replayed in the window with --replay.
find_program(VT_PYTHON3 python3)
if(VT_PYTHON3)
  add_test(NAME replays.WindowGameReplaysToTheSameScore
           COMMAND ${VT_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/window_replay.py $<TARGET_FILE:vortelan>)
  set_tests_properties(replays.WindowGameReplaysToTheSameScore PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_dependencies(${VT_TEST_TARGET} vortelan)
endif()
