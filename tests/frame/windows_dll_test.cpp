// The DLL as a Windows process sees it: loaded by name, its version query
// found by name, threads started and joined while it is loaded, then freed.
#if defined(_WIN32)
#include <windows.h>

#include <gtest/gtest.h>

#include "zorcc.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID);

namespace {

DWORD WINAPI threadBody(LPVOID arg) {
  auto query = reinterpret_cast<const LibraryVersion* (*)(void)>(arg);
  return query() != nullptr ? 0 : 1;
}

TEST(WindowsDll, LoadQueryThreadsAndFree) {
  HMODULE dll = LoadLibraryA("zorcc.dll");
  ASSERT_NE(dll, nullptr) << GetLastError();
  FARPROC proc = GetProcAddress(dll, "zorccGetLibVersion");
  ASSERT_NE(proc, nullptr);
  auto query = reinterpret_cast<const LibraryVersion* (*)(void)>(reinterpret_cast<void*>(proc));
  const LibraryVersion* v = query();
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->libraryName, "zorCC Tessal (q5)");
  EXPECT_EQ(query(), v);

  // Thread attach and detach notifications reach the DLL.
  HANDLE thread = CreateThread(nullptr, 0, threadBody, reinterpret_cast<LPVOID>(query), 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  DWORD code = 99;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 0u);
  CloseHandle(thread);

  EXPECT_TRUE(FreeLibrary(dll));
}

TEST(WindowsDll, EntryAcceptsEveryNotification) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  for (DWORD reason : {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH})
    EXPECT_EQ(DllMain(self, reason, nullptr), TRUE) << reason;
}

}  // namespace
#endif
