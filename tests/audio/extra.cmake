# The music tests encode their own Ogg Vorbis files (libvorbisenc) and decode references
# with vorbisfile directly; the test directories come from tests/common.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
target_link_libraries(${VT_TEST_TARGET} PRIVATE PkgConfig::VORBISENC)
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
# The test files are encoded by the music generator's own encoder.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tools/music/ogg_writer.cpp)
target_include_directories(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
