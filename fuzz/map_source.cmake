# The map compiler is a build tool of tools/stagedata.
target_link_libraries(fuzz_map_source PRIVATE vt_stagedata)
