# The tests write small zips with zlib's crc32.
target_link_libraries(${VT_TEST_TARGET} PRIVATE PkgConfig::ZLIB)
