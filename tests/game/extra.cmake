target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/common/data_root_engine.cpp)
# One test runs the vortelan-headless program on fixture data.
add_dependencies(${VT_TEST_TARGET} vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>")
# The shipped stage scripts are read from the pack.
add_dependencies(${VT_TEST_TARGET} game_data)
target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_packlib)
