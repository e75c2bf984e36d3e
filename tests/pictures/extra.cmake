# The picture tests start the engine on a root written first (the files tests' fixture and
# stored-zip writer), write PNGs with stb_image_write, and run vortelan-headless.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/files/support/files_engine.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/files/support/stored_zip.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/common/png_bytes.cpp)
target_link_libraries(${VT_TEST_TARGET} PRIVATE PkgConfig::ZLIB vt_stb)
add_dependencies(${VT_TEST_TARGET} vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>")
# The fuzzer's seeds are the valid pictures of every colour type the decoder must read.
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_PICTURE_SEEDS="${PROJECT_SOURCE_DIR}/fuzz/corpus/picture")
