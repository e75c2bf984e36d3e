# The pack benchmark reads the shipped pack of the build.
target_compile_definitions(bench_pack_read PRIVATE VT_GAME_DIR="${VT_GAME_DIR}")
add_dependencies(bench_pack_read game_data)
