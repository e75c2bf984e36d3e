// Sanitizer settings compiled into every test program, so that a test run straight from
// the build tree behaves as under ctest. Leaks are reported for our code; the system
// libraries below keep a few allocations until exit (D-Bus at SDL start, Mesa's drivers)
// that are not ours to free.
extern "C" {
const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:_dri.so\n"
         "leak:libLLVM\n"
         "leak:libglapi.so\n";
}
#ifdef VT_TEST_NO_LEAK_CHECK
// Mesa's driver is unloaded before the leak check runs, so what it keeps cannot even be
// named in a suppression: programs that open a GL context check no leaks.
const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
