# The art tests read the play textures the build made: from its data tree, or from the
# shipped pack when the build reuses another build's data (VT_DATA_DIR). They also check
# the generator's layout code directly.
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_ART_DATA_TREE="${VT_DATA_TREE}")
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tools/art_play/frame_layout.cpp)
target_include_directories(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_packlib vt_formats vt_stb)
add_dependencies(${VT_TEST_TARGET} game_data)
