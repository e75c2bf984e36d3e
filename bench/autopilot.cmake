# The autopilot lives in the harness's library.
target_link_libraries(bench_autopilot PRIVATE vt_harness)
