# The game's command line is tested on the program itself.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
add_dependencies(${VT_TEST_TARGET} vortelan)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE
  VT_GAME_PROGRAM="$<TARGET_FILE:vortelan>" VT_EXPECTED_VERSION="${PROJECT_VERSION}")

# An installed copy and the validators of what it installs. Only the main build draws the
# icons and takes the screenshots, so only it installs whole.
if(TARGET desktop_icons)
  add_test(NAME install.read_only
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/read_only_install.sh ${CMAKE_BINARY_DIR} ${VT_APP_ID})
  set_tests_properties(install.read_only PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "${VT_TEST_ENV}")
  # Each validator is a Debian package (scripts/setup installs them); without it the entry skips.
  foreach(check desktop_file appstream manual_pages lintian)
    add_test(NAME install.${check}
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/validate.sh ${check} ${CMAKE_BINARY_DIR} ${VT_APP_ID})
    set_tests_properties(install.${check} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
endif()
