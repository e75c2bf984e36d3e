# The stored games are replayed by the vortelan-headless program.
add_dependencies(${VT_TEST_TARGET} vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>"
  VT_STORED_REPLAYS="${CMAKE_CURRENT_LIST_DIR}")
