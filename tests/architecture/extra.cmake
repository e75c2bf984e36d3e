target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
