# The screens run on the shipped pack (fonts, pictures, the verified scripts and maps), and a
# few runs go through the vortelan-headless program.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
add_dependencies(${VT_TEST_TARGET} vortelan-headless game_data)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>")
