# The tests of permission bits skip as root (root writes through them); this entry runs
# them again as an unprivileged user, through setpriv when ctest runs as root, so that
# they run everywhere, CI included. Their names start with WriteProtected or ActualReadOnly.
add_test(NAME settings.unprivileged
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_unprivileged.sh $<TARGET_FILE:${VT_TEST_TARGET}>
          "*.WriteProtected*:*.ActualReadOnly*")
set_tests_properties(settings.unprivileged PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "${VT_TEST_ENV}")
