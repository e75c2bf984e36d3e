# The title's demo shipped with the game: the autopilot starts a game from the title and
# plays a minute of stage 1, recorded by the harness:
#   cmake -DHARNESS=... -DPACK=.../qx.p -DOUT=.../demo.vtr -P demo.cmake
# It runs in a private root holding a copy of the pack, so the game directory gets no
# qx.cfg or log. The game is deterministic: the same build gives the same bytes.
foreach(var HARNESS PACK OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "demo.cmake needs -D${var}=...")
  endif()
endforeach()
set(root ${OUT}.root)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root})
file(COPY ${PACK} DESTINATION ${root})
execute_process(
  COMMAND ${HARNESS} --root ${root} --start 3 --autopilot --frames 4000 --record ${OUT}.part
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${root})
if(NOT status EQUAL 0 OR NOT EXISTS ${OUT}.part)
  message(FATAL_ERROR "the title demo could not be recorded (${status}):\n${errors}")
endif()
file(RENAME ${OUT}.part ${OUT})
