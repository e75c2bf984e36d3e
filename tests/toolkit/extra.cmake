# The generators' shared drawing code is tested where the tools are built (the sanitizer
# and fuzz builds reuse another build's data and leave the tools out).
if(TARGET vt_toolkit)
  target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_toolkit)
  target_compile_definitions(${VT_TEST_TARGET} PRIVATE TOOLKIT_BUILT=1)
endif()
