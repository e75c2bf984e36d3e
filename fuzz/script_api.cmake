# The script API fuzzer drives a whole game: it links everything the game is made of.
target_sources(fuzz_script_api PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/script_game.cpp)
target_include_directories(fuzz_script_api PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fuzz_script_api PRIVATE vt_core)
