# The direct API fuzzer drives a whole game too.
target_sources(fuzz_script_numbers PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/script_game.cpp)
target_include_directories(fuzz_script_numbers PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fuzz_script_numbers PRIVATE vt_core)
