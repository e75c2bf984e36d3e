# The harness tests call the harness's parts directly and run the vortelan-headless program.
target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_harness)
add_dependencies(${VT_TEST_TARGET} vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>")
