#include "QOVObj/AccountFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AccountTestSupport.h"
#include "support/TestEnv.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) out += {d[c >> 4], d[c & 15]};
  return out;
}

class AccountFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        (QoTestScratch() / "acct" / ::testing::UnitTest::GetInstance()->current_test_info()->name())
            .string();
    path = folder + "/accounts";
  }
  std::string folder;
  std::string path;
};

TEST_F(AccountFileTest, DefaultPathIsInTheUsersConfigFolder) {
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CQovAccountFile::DefaultPath(), config + "/qozRuvo/qov/accounts");
}

TEST_F(AccountFileTest, ChecksAfterReloadGiveTheirResult) {
  {
    CQovAccountFile f(path);
    ASSERT_TRUE(f.Load());  // missing file: empty
    ASSERT_TRUE(f.Add("alice", "right-pw", kFast));
    ASSERT_TRUE(f.Add("bob", "bobs-pw", kFast));
    ASSERT_TRUE(f.SetLocked("bob", true));
    ASSERT_TRUE(f.Save());
  }
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Load());
  struct Case {
    const char* user;
    const char* password;
    QovCheck expected;
  } cases[] = {
      {"alice", "right-pw", QovCheck::Ok},
      {"alice", "right-pW", QovCheck::WrongPassword},
      {"alice", "right-pw ", QovCheck::WrongPassword},
      {"alice", "", QovCheck::WrongPassword},
      {"bob", "bobs-pw", QovCheck::Locked},
      {"bob", "wrong", QovCheck::Locked},
      {"carol", "right-pw", QovCheck::UnknownUser},
      {"Alice", "right-pw", QovCheck::UnknownUser},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.Check(c.user, c.password), c.expected) << c.user << " / " << c.password;

  ASSERT_TRUE(f.SetLocked("bob", false));
  EXPECT_EQ(f.Check("bob", "bobs-pw"), QovCheck::Ok);
}

TEST_F(AccountFileTest, FileHoldsSaltedHashesOnlyAndIsPrivate) {
  const std::string password = "Pw-unique-7731";
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Add("alice", password));  // the default, slow hash
  ASSERT_TRUE(f.Add("bob", password, kFast));
  ASSERT_TRUE(f.Save());

  const std::string bytes = Slurp(path);
  EXPECT_EQ(bytes.find(password), std::string::npos);
  EXPECT_EQ(bytes.find(Hex(password)), std::string::npos);
  EXPECT_NE(bytes.find("\t" + std::to_string(CQovAccountFile::kDefaultIterations) + "\t"),
            std::string::npos);
  // Same password, different salt: the two lines share no hash.
  std::istringstream lines(bytes);
  std::string line, hashAlice, hashBob;
  while (std::getline(lines, line)) {
    if (line.rfind("alice\t", 0) == 0) hashAlice = line.substr(line.rfind('\t', line.size() - 3));
    if (line.rfind("bob\t", 0) == 0) hashBob = line.substr(line.rfind('\t', line.size() - 3));
  }
  ASSERT_FALSE(hashAlice.empty());
  EXPECT_NE(hashAlice, hashBob);

  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  // A file made open to others by hand is private again after the next save.
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(f.Save());
  EXPECT_EQ(ModeOf(path), 0600u);
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(AccountFileTest, NewPasswordReplacesTheOld) {
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Add("alice", "old-pw", kFast));
  ASSERT_TRUE(f.Save());
  const std::string before = Slurp(path);
  ASSERT_TRUE(f.SetPassword("alice", "new-pw", kFast));
  ASSERT_TRUE(f.Save());
  EXPECT_NE(Slurp(path), before);

  CQovAccountFile g(path);
  ASSERT_TRUE(g.Load());
  EXPECT_EQ(g.Check("alice", "old-pw"), QovCheck::WrongPassword);
  EXPECT_EQ(g.Check("alice", "new-pw"), QovCheck::Ok);
  EXPECT_FALSE(g.SetPassword("alice", "", kFast));
  EXPECT_FALSE(g.SetPassword("nobody", "x-pw", kFast));
}

TEST_F(AccountFileTest, RefusesBadNamesWeakHashesAndBrokenLines) {
  CQovAccountFile f(path);
  for (const std::string& user : std::initializer_list<std::string>{
           "", " alice", "alice ", "al\tice", "al\nice", std::string(65, 'a')})
    EXPECT_FALSE(f.Add(user, "pw-123", kFast)) << '"' << user << '"';
  EXPECT_TRUE(f.Add(std::string(64, 'a'), "pw-123", kFast));
  EXPECT_TRUE(f.Add("王小明", "pw-123", kFast));
  EXPECT_FALSE(f.Add("王小明", "other", kFast));  // taken
  EXPECT_FALSE(f.Add("dave", "", kFast));
  EXPECT_FALSE(f.Add("dave", "pw-123", kFast - 1));
  ASSERT_TRUE(f.Add("erin", "pw-123", kFast));
  ASSERT_TRUE(f.Save());

  // Lines another hand broke are skipped: a cheap hash, a foreign scheme, a short hash, a
  // second line for a known user.
  std::string bytes = Slurp(path);
  const size_t erin = bytes.find("erin\t");
  const std::string erinLine = bytes.substr(erin, bytes.find('\n', erin) - erin);
  std::string cheap = erinLine;
  cheap.replace(0, 4, "cheap").replace(cheap.find("100000"), 6, "1000");
  std::string md5 = erinLine;
  md5.replace(0, 4, "md5u").replace(md5.find("pbkdf2-sha256"), 13, "md5");
  std::string shortHash = erinLine.substr(0, erinLine.rfind('\t') - 2) + "\t-";
  shortHash.replace(0, 4, "shrt");
  std::string twin = erinLine;
  twin.replace(twin.rfind('\t') + 1, std::string::npos, "locked");
  bytes += cheap + "\n" + md5 + "\n" + shortHash + "\n" + twin + "\nnot a line\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  CQovAccountFile g(path);
  ASSERT_TRUE(g.Load());
  EXPECT_EQ(g.Users(), (std::vector<std::string>{std::string(64, 'a'), "王小明", "erin"}));
  EXPECT_FALSE(g.IsLocked("erin"));
  EXPECT_EQ(g.Check("王小明", "pw-123"), QovCheck::Ok);
  EXPECT_TRUE(g.Remove("erin"));
  EXPECT_FALSE(g.Remove("erin"));
  EXPECT_EQ(g.Check("erin", "pw-123"), QovCheck::UnknownUser);
}

}  // namespace
