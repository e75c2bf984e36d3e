# The direct API fuzzer drives a whole game too.
target_link_libraries(fuzz_script_numbers PRIVATE vt_core)
