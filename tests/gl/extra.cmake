# The GL tests write their input pictures with stb_image_write and need a display: the
# test command runs them under xvfb-run (SDL's offscreen driver also works without one).
target_link_libraries(${VT_TEST_TARGET} PRIVATE stb)
