# The stage tests run the vortelan-headless program on the shipped data and read their
# table from the source tree.
add_dependencies(${VT_TEST_TARGET} vortelan-headless)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>"
                                                     VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The stage report's reading of the event log (scripts/stage-report is Python 3, stdlib only).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME stages.ReportReadsTheEventLog COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/report_test.py)
endif()
