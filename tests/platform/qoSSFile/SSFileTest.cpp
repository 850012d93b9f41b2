// The structured-storage stand-in: values written through one object read back through
// another, and a file that is not a whole storage of that name is refused at open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "qoSSFile/SSFile.h"
#include "support/TestEnv.h"

namespace {

std::string ScratchFile(const char* name) { return (QoTestScratch() / name).string(); }

TEST(SSFile, ValuesWrittenReadBackAndAReadOnlyStorageWritesNothing) {
  const std::string path = ScratchFile("pack.qoo");
  ISSFile* out = ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_WRITE);
  ASSERT_NE(out, nullptr);
  const std::string bytes("a\0b\xff", 4);
  EXPECT_EQ(out->Write("FileHeadFileCount", bytes.data(), 4), 4u);
  EXPECT_TRUE(out->Create("Empty"));
  EXPECT_TRUE(out->Commit());
  out->Release();

  ISSFile* in = ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_READ);
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(in->Exists("FileHeadFileCount"));
  EXPECT_TRUE(in->Exists("Empty"));
  EXPECT_FALSE(in->Exists("Missing"));
  EXPECT_EQ(in->Size("FileHeadFileCount"), 4u);
  char buffer[8] = {};
  EXPECT_EQ(in->Read("FileHeadFileCount", buffer, 2), 2u) << "at most the length asked";
  EXPECT_EQ(in->Read("FileHeadFileCount", buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), bytes);
  EXPECT_EQ(in->Read("Missing", buffer, sizeof buffer), 0u);
  EXPECT_EQ(in->Write("X", "y", 1), 0u) << "read-only";
  EXPECT_FALSE(in->Commit());
  in->Release();

  EXPECT_EQ(ssFileOpen(path.c_str(), "Other", 0, SSFILE_MODE_READ), nullptr) << "another name";
  EXPECT_EQ(ssFileOpen(ScratchFile("none.qoo").c_str(), "Test", 0, SSFILE_MODE_READ), nullptr);
  EXPECT_EQ(ssFileOpen(path.c_str(), "Test", 0, 3), nullptr) << "unknown mode";
}

TEST(SSFile, DamagedFilesAreRefusedWhole) {
  using qossfile::detail::Decode;
  using qossfile::detail::Encode;
  const std::string good = Encode("Test", {{"a", "12345"}, {"b", ""}});
  std::map<std::string, std::string> values;
  ASSERT_TRUE(Decode(good, "Test", values));
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"a", "12345"}, {"b", ""}}));

  // Every cut of a good file is refused, and so are bytes after it.
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_FALSE(Decode(good.substr(0, cut), "Test", values)) << cut;
  EXPECT_FALSE(Decode(good + "x", "Test", values));
  // A value length far past the end.
  std::string huge = good;
  const size_t length = good.find("12345") - 4;
  huge.replace(length, 4, "\xff\xff\xff\x7f");
  EXPECT_FALSE(Decode(huge, "Test", values));
  EXPECT_TRUE(values.empty());
  std::string magic = good;
  magic[0] = 'X';
  EXPECT_FALSE(Decode(magic, "Test", values));
}

}  // namespace
