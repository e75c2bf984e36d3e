# The board plug-in fixture in four variants, each built as qxusb.so in its own directory
# (present, failing start, missing entry point, a start that never returns); the tests load
# them by path.
set(VT_BOARD_FIXTURE_DIR ${CMAKE_BINARY_DIR}/tests/board-fixtures)
set(VT_BOARD_FIXTURE_SOURCE ${CMAKE_SOURCE_DIR}/tests/fixtures/board/fixture_board.c)
foreach(variant present fail-start missing-entry stuck-start)
  set(target vt_board_fixture_${variant})
  add_library(${target} MODULE ${VT_BOARD_FIXTURE_SOURCE})
  target_compile_options(${target} PRIVATE ${VT_WARNINGS})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME qxusb SUFFIX ".so"
    C_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${VT_BOARD_FIXTURE_DIR}/${variant})
  add_dependencies(${VT_TEST_TARGET} ${target})
endforeach()
target_compile_definitions(vt_board_fixture_fail-start PRIVATE FIXTURE_START_RESULT=1)
target_compile_definitions(vt_board_fixture_missing-entry PRIVATE FIXTURE_WITHOUT_GET_BUTTONS=1)
target_compile_definitions(vt_board_fixture_stuck-start PRIVATE FIXTURE_START_BLOCKS=1)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_BOARD_FIXTURE_DIR="${VT_BOARD_FIXTURE_DIR}")
