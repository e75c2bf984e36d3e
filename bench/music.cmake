# The music benchmark encodes its own Ogg files with the tests' builder (libvorbisenc).
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
target_sources(bench_music PRIVATE ${PROJECT_SOURCE_DIR}/tests/audio/support/ogg_builder.cpp)
target_include_directories(bench_music PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_music PRIVATE PkgConfig::VORBISENC)
target_sources(bench_music PRIVATE ${PROJECT_SOURCE_DIR}/tools/music/ogg_writer.cpp)
target_include_directories(bench_music PRIVATE ${PROJECT_SOURCE_DIR}/tools)
