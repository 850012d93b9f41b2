// The debug-help binding: forwarding by name to the library it loads, failing cleanly without it
// or without one function, and the platform's library over the system's unwinder.

#include "qo/base/DbgHelpBinding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "win/Module.h"
#include "win/Path.h"

namespace {

class DbgHelpBindingTest : public ::testing::Test {
 protected:
  void TearDown() override { qo::detail::SetDbgHelpLibraryName("DbgHelp.dll"); }
};

// Every forwarder's answer, in the order of the header.
std::vector<long long> AllAnswers() {
  STACKFRAME64 frame;
  DWORD64 displacement = 0;
  DWORD lineDisplacement = 0;
  IMAGEHLP_LINE64 line;
  IMAGEHLP_SYMBOL64 symbol;
  return {DbgMiniDumpWriteDump(nullptr, 1, nullptr, 2, nullptr, nullptr, nullptr),
          DbgSymCleanup(nullptr),
          DbgSymInitialize(nullptr, nullptr, FALSE),
          DbgSymSetOptions(SYMOPT_UNDNAME),
          DbgSymGetLineFromAddr64(nullptr, 0x10, &lineDisplacement, &line),
          DbgSymGetSymFromAddr64(nullptr, 0x10, &displacement, &symbol),
          DbgStackWalk(IMAGE_FILE_MACHINE_AMD64, nullptr, nullptr, &frame, nullptr, nullptr,
                       DbgSymFunctionTableAccess, DbgSymGetModuleBase, nullptr),
          reinterpret_cast<long long>(DbgSymFunctionTableAccess(nullptr, 0x10)),
          static_cast<long long>(DbgSymGetModuleBase(nullptr, 0x10))};
}

TEST_F(DbgHelpBindingTest, WithoutTheLibraryEveryForwarderFails) {
  qo::detail::SetDbgHelpLibraryName("NoSuchDbgHelp.dll");
  EXPECT_FALSE(LoadDbgHelp());
  for (long long answer : AllAnswers()) EXPECT_EQ(answer, 0);
  EXPECT_FALSE(LoadDbgHelp());
}

TEST_F(DbgHelpBindingTest, AMissingFunctionFailsOnlyItsForwarder) {
  qo::detail::SetDbgHelpLibraryName("qoTestDbgHelp.dll");
  ASSERT_TRUE(LoadDbgHelp());
  EXPECT_EQ(AllAnswers(),
            (std::vector<long long>{3, 12, 22, SYMOPT_UNDNAME | 0x1000, 0, 31, 41, 0x11, 0x12}));
  // Arguments go through unchanged, and out values come back.
  DWORD64 displacement = 0;
  IMAGEHLP_SYMBOL64 symbol;
  EXPECT_EQ(DbgSymGetSymFromAddr64(nullptr, 0x1234, &displacement, &symbol), 31);
  EXPECT_EQ(displacement, 4u);
  EXPECT_EQ(DbgSymInitialize(reinterpret_cast<HANDLE>(1), "path", TRUE), 21);
  STACKFRAME64 frame;
  EXPECT_EQ(DbgStackWalk(7, nullptr, nullptr, &frame, nullptr, nullptr, nullptr, nullptr, nullptr),
            42);
  EXPECT_EQ(frame.AddrPC.Offset, 7u);
  FreeDbgHelp();
  // Freed: the next call loads it again.
  EXPECT_EQ(DbgSymCleanup(reinterpret_cast<HANDLE>(1)), 11);
}

TEST_F(DbgHelpBindingTest, AFailedLoadIsTriedAgain) {
  namespace fs = std::filesystem;
  const std::string name = "qoLateDbgHelp" + std::to_string(::getpid());
  const fs::path late = fs::path(win::GetModuleFolder()) / ("lib" + name + ".so");
  fs::remove(late);
  qo::detail::SetDbgHelpLibraryName((name + ".dll").c_str());
  EXPECT_EQ(DbgSymCleanup(nullptr), 0);
  fs::copy_file(fs::path(win::GetModuleFolder()) / "libqoTestDbgHelp.so", late);
  EXPECT_EQ(DbgSymCleanup(nullptr), 12);
  FreeDbgHelp();
  fs::remove(late);
}

// The platform's library: symbols by address and a walk of this thread's stack.
TEST_F(DbgHelpBindingTest, TheSystemLibraryNamesSymbolsAndWalksTheStack) {
  ASSERT_TRUE(LoadDbgHelp());
  EXPECT_NE(DbgSymInitialize(nullptr, nullptr, TRUE), 0);
  EXPECT_EQ(DbgSymSetOptions(SYMOPT_UNDNAME | SYMOPT_LOAD_LINES),
            SYMOPT_UNDNAME | SYMOPT_LOAD_LINES);

  // An exported function of the library itself, two bytes in.
  HMODULE module = ::LoadLibrary("DbgHelp.dll");
  ASSERT_NE(module, nullptr);
  const auto start = reinterpret_cast<DWORD64>(::GetProcAddress(module, "SymCleanup"));
  ::FreeLibrary(module);
  ASSERT_NE(start, 0u);
  alignas(IMAGEHLP_SYMBOL64) char buffer[sizeof(IMAGEHLP_SYMBOL64) + 64] = {};
  auto* symbol = reinterpret_cast<IMAGEHLP_SYMBOL64*>(buffer);
  symbol->SizeOfStruct = sizeof(IMAGEHLP_SYMBOL64);
  symbol->MaxNameLength = 64;
  DWORD64 displacement = 0;
  ASSERT_NE(DbgSymGetSymFromAddr64(nullptr, start + 2, &displacement, symbol), 0);
  EXPECT_STREQ(symbol->Name, "SymCleanup");
  EXPECT_EQ(symbol->Address, start);
  EXPECT_EQ(displacement, 2u);
  const DWORD64 base = DbgSymGetModuleBase(nullptr, start);
  EXPECT_NE(base, 0u);
  EXPECT_LE(base, start);
  EXPECT_EQ(reinterpret_cast<DWORD64>(DbgSymFunctionTableAccess(nullptr, start)), base);
  // No line tables, and no symbol or module outside every module.
  DWORD lineDisplacement = 0;
  IMAGEHLP_LINE64 line;
  EXPECT_EQ(DbgSymGetLineFromAddr64(nullptr, start, &lineDisplacement, &line), 0);
  EXPECT_EQ(DbgSymGetSymFromAddr64(nullptr, 8, &displacement, symbol), 0);
  EXPECT_EQ(DbgSymGetModuleBase(nullptr, 8), 0u);

  // A walk: frames in modules, ending; a walk seeded with one of them starts there.
  std::vector<DWORD64> pcs;
  STACKFRAME64 frame;
  while (pcs.size() < 1000 &&
         DbgStackWalk(IMAGE_FILE_MACHINE_AMD64, nullptr, nullptr, &frame, nullptr, nullptr,
                      DbgSymFunctionTableAccess, DbgSymGetModuleBase, nullptr))
    pcs.push_back(frame.AddrPC.Offset);
  ASSERT_GE(pcs.size(), 3u);
  EXPECT_LE(pcs.size(), 128u);
  for (size_t i = 0; i + 1 < pcs.size(); ++i) EXPECT_NE(DbgSymGetModuleBase(nullptr, pcs[i]), 0u);
  STACKFRAME64 seeded;
  seeded.AddrPC.Offset = pcs[2];
  ASSERT_NE(DbgStackWalk(IMAGE_FILE_MACHINE_AMD64, nullptr, nullptr, &seeded, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(seeded.AddrPC.Offset, pcs[2]);
  EXPECT_NE(DbgSymCleanup(nullptr), 0);
}

}  // namespace
