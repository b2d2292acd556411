// Linked into the program in sanitizer builds only: no shared library is
// ever unloaded. LeakSanitizer checks for leaks when the process ends and
// names each leaked block by the module that allocated it; a module that
// was unloaded before (a graphics driver that the window system's client
// loads for its first window and drops at the end) leaves only
// "<unknown module>", which no suppression can name. Kept loaded, its
// blocks are reported with the library's name, and the e2e runs'
// suppressions can list the system libraries whose buffers live as long
// as the process.
//
// The program's own definition of dlclose comes first in the lookup of
// every library, those loaded later included; the link exports it
// (shell/CMakeLists.txt).
extern "C" int dlclose(void* handle);

extern "C" int dlclose(void*) { return 0; }
