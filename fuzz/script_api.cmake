# The script API fuzzer drives a whole game: it links everything the game is made of.
target_link_libraries(fuzz_script_api PRIVATE vt_core)
