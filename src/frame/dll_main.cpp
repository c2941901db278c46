// The DLL entry: accepts every notification and initialises nothing, since
// the library has no per-process or per-thread state.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
