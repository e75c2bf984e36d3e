# The sound tests read what ships: the effects from the pack, the music from beside the game
# (build/game/mus/), decoded with vorbisfile and measured with libebur128. Where the build
# has the music tools (not the sanitizer build, which takes its data ready-made), they also
# check the score reader and that a bad score stops the generator with a message.
pkg_check_modules(SOUND_TEST REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg libebur128)
target_link_libraries(${VT_TEST_TARGET} PRIVATE PkgConfig::SOUND_TEST vt_packlib)
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(${VT_TEST_TARGET} game_data vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>")
if(TARGET vt_music_render)
  target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_music_render)
  target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_MUSIC_TOOLS VT_MUSIC_GENERATOR="$<TARGET_FILE:music_bgm3>")
endif()
