# The screens run on the shipped pack (fonts, pictures, the verified scripts and maps), and a
# few runs go through the vortelan-headless program.
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp)
add_dependencies(${VT_TEST_TARGET} vortelan-headless game_data)
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_HEADLESS="$<TARGET_FILE:vortelan-headless>")

# The wallpaper export's test of a program directory that permission bits make read-only
# skips as root; this entry runs it again as an unprivileged user (setpriv as nobody when
# ctest runs as root), as the settings tests do.
add_test(NAME frontend.unprivileged
  COMMAND sh ${PROJECT_SOURCE_DIR}/tests/settings/run_unprivileged.sh $<TARGET_FILE:${VT_TEST_TARGET}>
          "WallpaperExport.ActualReadOnly*")
set_tests_properties(frontend.unprivileged PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "${VT_TEST_ENV}")
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
