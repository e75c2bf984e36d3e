# The tests write small zips with zlib's crc32.
target_link_libraries(${VT_TEST_TARGET} PRIVATE PkgConfig::ZLIB)
# The engine fixture shares the test directory helpers of tests/common.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
