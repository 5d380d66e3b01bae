// Linked into the sanitizer build's programs only. LeakSanitizer reports at exit, and a library
// unloaded before then (the GL driver SDL's renderer opens and closes again) leaves its allocations
// behind with stack frames in no known module: they could be neither named in lsan.supp nor told
// apart from ours. Keeping every library that was opened mapped until exit keeps what it still
// points to reachable, and what it truly leaks attributable to it.
extern "C" int dlclose(void*) {
    return 0;
}
