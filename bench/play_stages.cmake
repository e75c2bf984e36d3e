# The stage benchmark plays the build's shipped stages (its pack and music) and flies them
# with the harness's autopilot.
target_compile_definitions(bench_play_stages PRIVATE VT_GAME_DIR="${VT_GAME_DIR}")
target_link_libraries(bench_play_stages PRIVATE vt_harness)
add_dependencies(bench_play_stages game_data)
