# The headless tests write PNG files with stb_image_write.
target_link_libraries(${VT_TEST_TARGET} PRIVATE stb)
