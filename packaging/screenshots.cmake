# Screenshots of the game's own screens, for the AppStream metainfo, made by the harness
# with real OpenGL (Mesa renders off screen without a display):
#   cmake -DHARNESS=... -DPACK=.../qx.p -DOUT=dir -DSHOTS="name|kind,a,b|frame;..." -P screenshots.cmake
# Each shot runs in a private root holding a copy of the pack, so the build's game
# directory gets no qx.cfg or log. The same build gives the same pictures.
foreach(var HARNESS PACK OUT SHOTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots.cmake needs -D${var}=...")
  endif()
endforeach()
set(root ${OUT}/root)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root})
file(COPY ${PACK} DESTINATION ${root})
foreach(shot IN LISTS SHOTS)
  string(REPLACE "|" ";" parts "${shot}")
  list(GET parts 0 name)
  list(GET parts 1 start)
  list(GET parts 2 frame)
  file(REMOVE ${root}/qx.cfg)
  execute_process(
    COMMAND ${HARNESS} --root ${root} --start ${start} --frames ${frame} --render gl
            --screenshot ${frame}:${OUT}/${name}.png.part
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS ${OUT}/${name}.png.part)
    message(FATAL_ERROR "screenshot ${name} (--start ${start}, frame ${frame}) failed with ${status}:\n${errors}")
  endif()
  file(RENAME ${OUT}/${name}.png.part ${OUT}/${name}.png)
endforeach()
file(REMOVE_RECURSE ${root})
