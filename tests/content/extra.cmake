# The content tests read the pipeline's own code (pack layout, map sources) and the build's
# data: the data tree, the pack and the list of generators to run again.
target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_packlib vt_stagedata)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE
  VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VT_DATA_TREE="${VT_DATA_TREE}")
add_dependencies(${VT_TEST_TARGET} game_data)
# The pack builder, run by the test of its failures.
add_dependencies(${VT_TEST_TARGET} vt_pack)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_PACK_TOOL="$<TARGET_FILE:vt_pack>")
# The map compiler, run by the test of a bad map source.
add_dependencies(${VT_TEST_TARGET} vt_mapc)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_MAPC_TOOL="$<TARGET_FILE:vt_mapc>")
