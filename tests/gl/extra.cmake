# The GL tests write their input pictures with stb_image_write and need a display: the
# test command runs them under xvfb-run (SDL's offscreen driver also works without one).
target_link_libraries(${VT_TEST_TARGET} PRIVATE vt_stb)
# The engine fixtures share the test directory and PNG helpers of tests/common.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/common/png_bytes.cpp)
# The real-size test asks the X server itself what size a window has.
pkg_check_modules(VT_TEST_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(${VT_TEST_TARGET} PRIVATE PkgConfig::VT_TEST_X11)
