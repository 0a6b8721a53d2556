// Linked into programs that draw through the GL driver. The driver (Mesa, loaded with dlopen
// and unloaded at exit) keeps allocations for the life of the process that the leak checker
// reports without symbols, so these programs do not check for leaks; the engine's and the
// game's own code is leak-checked on the null renderer (the scene tests and the soak tool).
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
