// The GL driver (Mesa, loaded with dlopen and unloaded at exit) keeps allocations for the life
// of the process that the leak checker reports without symbols. The engine's own code is
// leak-checked by the scene tests on the null renderer; programs on the GL driver do not check.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
