/*
 * Drives the account file through real files in a scratch folder: accounts are added, locked or
 * given new passwords in memory, saved, and read back by a second object, so that the answers come
 * from disk. Several tests take a line the program itself wrote, alter one field by hand and load
 * the result, to pin down which lines are kept and which are refused. A line holds the user,
 * scheme, iteration count, salt, hash and flags, parted by tabs. Others cover file modes, writers
 * running at once, leftover temporary files and hashes made elsewhere.
 */
#include "QOVObj/AccountFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <sstream>
#include <thread>

#include "AccountTestSupport.h"
#include "support/TestEnv.h"

namespace {

// Reads in binary so that carriage returns and every other byte compare as stored. A file that
// cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Only the permission bits are kept. A path that cannot be read gives 0, which matches neither
// 0600 nor 0700, so a missing file fails the checks.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  // The unsigned char matters: a UTF-8 byte above 127 in a signed char would shift to a negative
  // index into the digits.
  for (unsigned char c : s) out += {d[c >> 4], d[c & 15]};
  return out;
}

// The n-th (from 0) tab-separated field of a line.
std::string Field(const std::string& line, int n) {
  std::istringstream in(line);
  std::string f;
  // Each pass overwrites f, so the last one read is the answer. For an account line, 3 gives the
  // salt.
  for (int i = 0; i <= n; ++i) std::getline(in, f, '\t');
  return f;
}

class AccountFileTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, which keeps the tests' files apart. It is not
  // created here: the first save has to make it, and the mode checks rely on that.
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
  // XDG_CONFIG_HOME must be set before this runs, because a std::string cannot be made from the
  // null that getenv gives for an unset variable.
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
  // The cases differ from the right password by letter case, a trailing space or being empty, so
  // nothing is trimmed or folded. A locked account answers Locked whether the password is right or
  // wrong, and user names are case-sensitive.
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

  // Locking leaves the stored hash alone, so the old password works again as soon as the lock is
  // lifted.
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
  // The tabs on both sides tie the match to a whole field, so the same digits inside a salt or
  // hash do not count.
  EXPECT_NE(bytes.find("\t" + std::to_string(CQovAccountFile::kDefaultIterations) + "\t"),
            std::string::npos);
  // Same password, different salt: the two lines share no hash.
  std::istringstream lines(bytes);
  std::string line, hashAlice, hashBob;
  while (std::getline(lines, line)) {
    // An unlocked line ends in a tab and "-", so starting the backward search three characters
    // before the end skips that last tab and finds the one before the hash. What is kept is the
    // hash with its flags.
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
  // No temporary file is left beside it; the writers' lock file is as private.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    files.push_back(e.path().filename().string());
  // A directory is listed in no set order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"accounts", "accounts.lock"}));
  EXPECT_EQ(ModeOf(path + ".lock"), 0600u);
}

// On a fresh profile the account file's folder and the parents made for it (the program's
// configuration folder) are private from the start, under the usual umask.
TEST_F(AccountFileTest, TheFoldersMadeForItArePrivate) {
  const std::string fresh = folder + "/fresh";
  // With a mask of 022 a folder made with mode 0777 would come out as 0755, so 0700 shows that the
  // narrow mode was asked for.
  const mode_t oldMask = ::umask(022);
  CQovAccountFile f(fresh + "/qozRuvo/qov/accounts");
  // The result is stored, not asserted here, because a failed assertion would return before the
  // process-wide mask is put back.
  const bool added = f.Add("alice", "Pw-unique-7731", kFast) && f.Save();
  ::umask(oldMask);
  ASSERT_TRUE(added);
  for (const std::string& made : {fresh, fresh + "/qozRuvo", fresh + "/qozRuvo/qov"})
    EXPECT_EQ(ModeOf(made), 0700u) << made;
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
  // An empty password is refused for a known user, and a good one for an unknown user: SetPassword
  // does not create accounts.
  EXPECT_FALSE(g.SetPassword("alice", "", kFast));
  EXPECT_FALSE(g.SetPassword("nobody", "x-pw", kFast));
}

TEST_F(AccountFileTest, RefusesBadNamesWeakHashesAndBrokenLines) {
  CQovAccountFile f(path);
  // Tab and newline part the fields and the lines of the file, so a name holding one would break
  // the format. Outer spaces and 65 bytes are refused as well; 64 is the longest name taken.
  for (const std::string& user : std::initializer_list<std::string>{
           "", " alice", "alice ", "al\tice", "al\nice", std::string(65, 'a')})
    EXPECT_FALSE(f.Add(user, "pw-123", kFast)) << '"' << user << '"';
  EXPECT_TRUE(f.Add(std::string(64, 'a'), "pw-123", kFast));
  EXPECT_TRUE(f.Add("王小明", "pw-123", kFast));
  EXPECT_FALSE(f.Add("王小明", "other", kFast));  // taken
  EXPECT_FALSE(f.Add("dave", "", kFast));
  // One below kFast is already too weak, so kFast is the least count that Add accepts.
  EXPECT_FALSE(f.Add("dave", "pw-123", kFast - 1));
  ASSERT_TRUE(f.Add("erin", "pw-123", kFast));
  ASSERT_TRUE(f.Save());

  // Lines another hand broke are skipped: a cheap hash, a foreign scheme, a short hash, a
  // second line for a known user.
  std::string bytes = Slurp(path);
  const size_t erin = bytes.find("erin\t");
  const std::string erinLine = bytes.substr(erin, bytes.find('\n', erin) - erin);
  std::string cheap = erinLine;
  // The search for the count runs after the first replacement, which is needed because "cheap" is
  // one letter longer than "erin" and moves every later field by one.
  cheap.replace(0, 4, "cheap").replace(cheap.find("100000"), 6, "1000");
  std::string md5 = erinLine;
  md5.replace(0, 4, "md5u").replace(md5.find("pbkdf2-sha256"), 13, "md5");
  // Cuts at two characters before the last tab, so the hash loses its final byte (two hex digits),
  // then puts the flags field back.
  std::string shortHash = erinLine.substr(0, erinLine.rfind('\t') - 2) + "\t-";
  shortHash.replace(0, 4, "shrt");
  std::string twin = erinLine;
  // The twin differs from the good line only in being locked. Were it to win over the first line,
  // erin would load as locked, which the IsLocked check below would show.
  twin.replace(twin.rfind('\t') + 1, std::string::npos, "locked");
  bytes += cheap + "\n" + md5 + "\n" + shortHash + "\n" + twin + "\nnot a line\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  CQovAccountFile g(path);
  ASSERT_TRUE(g.Load());
  // The users come back in the order of the file, with none of the five added lines among them.
  EXPECT_EQ(g.Users(), (std::vector<std::string>{std::string(64, 'a'), "王小明", "erin"}));
  EXPECT_FALSE(g.IsLocked("erin"));
  EXPECT_EQ(g.Check("王小明", "pw-123"), QovCheck::Ok);
  EXPECT_TRUE(g.Remove("erin"));
  EXPECT_FALSE(g.Remove("erin"));
  EXPECT_EQ(g.Check("erin", "pw-123"), QovCheck::UnknownUser);
  EXPECT_TRUE(g.Remove(std::string(64, 'a')));  // the accounts after it move up
  EXPECT_EQ(g.Check("王小明", "pw-123"), QovCheck::Ok);
}

TEST_F(AccountFileTest, ParallelUpdatesKeepEveryAccount) {
  CQovAccountFile seed(path);
  ASSERT_TRUE(seed.Add("first", "pw-first", kFast));
  ASSERT_TRUE(seed.Save());

  // Each writer reads, adds its account (a slow hash) and writes, all starting together.
  constexpr int kWriters = 4;
  // The latch holds every writer until all four have built their object, so that their updates
  // overlap as much as possible.
  std::latch start(kWriters);
  bool ok[kWriters] = {};
  {
    // The threads join when this block ends, so ok is complete before it is read. Each thread
    // writes only its own element, which needs no lock.
    std::vector<std::unique_ptr<std::jthread>> writers;
    for (int i = 0; i < kWriters; ++i)
      writers.push_back(std::make_unique<std::jthread>([&, i] {
        CQovAccountFile f(path);
        start.arrive_and_wait();
        // No Load comes first: Update reads the current file itself before it runs the change. An
        // update that worked from an older copy would lose the accounts the other writers had
        // added meanwhile.
        ok[i] = f.Update([i](CQovAccountFile& g) {
          return g.Add("user" + std::to_string(i), "pw-" + std::to_string(i), kFast);
        });
      }));
  }
  for (int i = 0; i < kWriters; ++i) EXPECT_TRUE(ok[i]) << i;

  CQovAccountFile g(path);
  ASSERT_TRUE(g.Load());
  std::vector<std::string> users = g.Users();
  std::sort(users.begin(), users.end());
  EXPECT_EQ(users, (std::vector<std::string>{"first", "user0", "user1", "user2", "user3"}));
  EXPECT_EQ(g.Check("user2", "pw-2"), QovCheck::Ok);

  // A change that refuses writes nothing.
  const std::string before = Slurp(path);
  // The name is taken, so the callback returns false and Update passes that on.
  EXPECT_FALSE(g.Update([](CQovAccountFile& h) { return h.Add("first", "again", kFast); }));
  EXPECT_EQ(Slurp(path), before);
}

TEST_F(AccountFileTest, KilledWritersTempFilesGoAtTheNextSaveAndOthersStay) {
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Add("alice", "pw-alice", kFast));
  ASSERT_TRUE(f.Save());
  // What a writer killed before its rename leaves, and names that only look alike.
  const std::vector<std::string> leftovers = {"accounts.tmp.Ab3xYz", "accounts.tmp.000000"};
  // Only the file's own name, ".tmp." and exactly six letters or digits count as a leftover. These
  // have five characters, an extra ending, no ".tmp." part, another file's name, or six characters
  // with a dash and an underscore.
  const std::vector<std::string> others = {"accounts.tmp.Ab3xY", "accounts.tmp.Ab3xYz.bak",
                                           "accounts.backup", "other.tmp.Ab3xYz",
                                           "accounts.tmp.a-b_cd"};
  for (const std::string& name : leftovers)
    std::ofstream(folder + "/" + name) << "# Login accounts of the local";
  for (const std::string& name : others) std::ofstream(folder + "/" + name) << "keep";
  // The name fits the pattern exactly, but it is a folder, and the clean-up must leave folders
  // alone.
  std::filesystem::create_directory(folder + "/accounts.tmp.Zz9Zz9");

  ASSERT_TRUE(f.Update([](CQovAccountFile& g) { return g.SetLocked("alice", true); }));
  for (const std::string& name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  for (const std::string& name : others)
    EXPECT_EQ(Slurp(folder + "/" + name), "keep") << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/accounts.tmp.Zz9Zz9"));

  // A write that fails (the target is a folder) leaves no temporary file either.
  const std::string blocked = folder + "/blocked";
  // The folder inside keeps the target from being empty, so a rename cannot put a file in its
  // place.
  std::filesystem::create_directories(blocked + "/inside");
  CQovAccountFile b(blocked);
  ASSERT_TRUE(b.Add("bob", "pw-bob", kFast));
  EXPECT_FALSE(b.Save());
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().rfind("blocked.tmp.", 0), std::string::npos)
        << e.path();
}

TEST_F(AccountFileTest, LockMarksReadStrictlyAndWindowsLineEndsAreTheSameFile) {
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Add("model", "pw-model", kFast));
  ASSERT_TRUE(f.SetLocked("model", true));
  ASSERT_TRUE(f.Save());
  const std::string bytes = Slurp(path);
  const size_t at = bytes.find("model\t");
  const std::string line = bytes.substr(at, bytes.find('\n', at) - at);
  ASSERT_EQ(line.substr(line.size() - 7), "\tlocked");
  // Dropping the six letters of "locked" leaves the tab before them in head, so a new flags value
  // can be added straight after it.
  const std::string head = line.substr(0, line.size() - 6);  // up to the flags field
  struct Case {
    const char* user;
    std::string flags;
    bool kept, locked;
  } cases[] = {
      {"crlf", "locked\r", true, true},
      {"plain", "-", true, false},
      {"plaincr", "-\r", true, false},
      {"upper", "LOCKED", false, false},
      {"junk", "lockedx", false, false},
      {"empty", "", false, false},
  };
  std::string edited;
  // The first five characters of head are "model", so substr(5) starts at the tab after the name.
  // Every case thus shares one salt and hash and differs only in user and flags.
  for (const Case& c : cases) edited += c.user + head.substr(5) + c.flags + "\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
  CQovAccountFile g(path);
  ASSERT_TRUE(g.Load());
  for (const Case& c : cases) {
    EXPECT_EQ(g.Exists(c.user), c.kept) << c.user;
    if (c.kept) {
      EXPECT_EQ(g.IsLocked(c.user), c.locked) << c.user;
    }
  }
  // An account whose lock mark cannot be read never logs in.
  EXPECT_EQ(g.Check("junk", "pw-model"), QovCheck::UnknownUser);
  // The carriage return is taken off before the flags are compared. Otherwise this line would be
  // refused and the answer would be UnknownUser.
  EXPECT_EQ(g.Check("crlf", "pw-model"), QovCheck::Locked);
  // One entry for each line not kept: upper, junk and empty.
  EXPECT_EQ(g.Refused().size(), 3u);
}

TEST_F(AccountFileTest, IterationCountsOutOfRangeAreRefusedWithoutHashing) {
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Add("model", "pw-model", kFast));
  ASSERT_TRUE(f.Save());
  const std::string bytes = Slurp(path);
  const size_t at = bytes.find("model\t");
  const std::string line = bytes.substr(at, bytes.find('\n', at) - at);
  const std::string count = "\t" + std::to_string(kFast) + "\t";
  const std::string salt = Field(line, 3);

  // The first count still fits a 32-bit int, the second overflows even 64 bits, and "600000x"
  // would pass if parsing stopped at the first bad character. The two limits themselves are
  // allowed.
  struct Case {
    const char* user;
    std::string count;
    bool kept;
  } cases[] = {
      {"huge", "2147483647", false},
      {"overflow", "99999999999999999999", false},
      {"over", std::to_string(CQovAccountFile::kMaxIterations + 1), false},
      {"negative", "-600000", false},
      {"trailing", "600000x", false},
      {"empty", "", false},
      {"least", std::to_string(CQovAccountFile::kMinIterations), true},
      {"most", std::to_string(CQovAccountFile::kMaxIterations), true},
  };
  std::string edited = "# hand-edited\n";
  for (const Case& c : cases) {
    std::string l = line;
    // The count is searched for after the name has been replaced, since names of other lengths
    // move it. With its tabs, the match cannot fall inside the salt or hash.
    l.replace(0, 5, c.user).replace(l.find(count), count.size(), "\t" + c.count + "\t");
    edited += l + "\n";
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;

  CQovAccountFile g(path);
  ASSERT_TRUE(g.Load());
  for (const Case& c : cases) EXPECT_EQ(g.Exists(c.user), c.kept) << c.user;
  // Would take minutes if the count were used.
  EXPECT_EQ(g.Check("huge", "pw-model"), QovCheck::UnknownUser);
  // Each refusal is told, with no part of the hash or salt.
  ASSERT_EQ(g.Refused().size(), 6u);
  EXPECT_NE(g.Refused()[0].find("line 2 (huge): iteration count 2147483647"), std::string::npos)
      << g.Refused()[0];
  for (const std::string& why : g.Refused())
    EXPECT_EQ(why.find(salt.substr(0, 8)), std::string::npos) << why;

  EXPECT_FALSE(g.Add("dave", "pw-123", CQovAccountFile::kMaxIterations + 1));
  // The account "least" was loaded above, so it is the count that is refused here and not an
  // unknown name.
  EXPECT_FALSE(g.SetPassword("least", "pw-123", CQovAccountFile::kMaxIterations + 1));
}

}  // namespace

// Account files made before hold hashes of the standard PBKDF2-HMAC-SHA256 (these lines were made
// with another implementation of it): they check as before, for passwords shorter than the hash's
// block, of exactly one block, longer than one (the key is hashed first) and of UTF-8 text.
TEST_F(AccountFileTest, HashesOfTheStandardDerivationCheck) {
  // The password lengths in bytes are 6, 64, 100 and 11 (two characters of three bytes each, then
  // five of ASCII), set around the 64-byte block of SHA-256.
  struct Case {
    const char* user;
    std::string password;
    const char* line;  // after the user
  };
  const std::vector<Case> cases = {
      {"short", "pw-123",
       "pbkdf2-sha256\t100000\t00112233445566778899aabbccddeeff\t"
       "f6c1b91b697b9df9b6a5b1026639145fab1c519db537a11301423d2f26c88f93\t-"},
      {"block", std::string(64, 'B'),
       "pbkdf2-sha256\t100000\t0f1e2d3c4b5a69788796a5b4c3d2e1f0\t"
       "40acbbd39c59979b4f093632b77f404a929bc1232bdbad100ffb5088a062a915\t-"},
      {"long",
       [] {
         std::string p;
         for (int i = 0; i < 20; ++i) p += "L0ng-";
         return p;
       }(),
       "pbkdf2-sha256\t100001\tffeeddccbbaa99887766554433221100\t"
       "a68bd1bdde2d5e12b9df28d6f1b8e6b0b1088530001ef159f7bc8233d8348e05\t-"},
      {"utf8", "密碼-7731",
       "pbkdf2-sha256\t100000\ta5a5a5a55a5a5a5a0102030405060708\t"
       "fb03d281823c119154c2a19cb1f0dbfec37d8f2cd95995e3e2fb12a901b95a66\t-"},
  };
  // Nothing is saved through the class in this test, so the folder has to be made by hand before
  // the stream can open the file.
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Case& c : cases) out << c.user << '\t' << c.line << '\n';
  }
  CQovAccountFile f(path);
  ASSERT_TRUE(f.Load());
  // Shows first that no line was refused; a refused one would otherwise turn up below as
  // UnknownUser.
  ASSERT_EQ(f.Users().size(), cases.size());
  for (const Case& c : cases) {
    EXPECT_EQ(f.Check(c.user, c.password), QovCheck::Ok) << c.user;
    std::string other = c.password;
    // Flipping the lowest bit changes one character, such as B to C. In the 100-byte password that
    // character lies past the first block, so the check fails if only the first 64 bytes are used.
    other.back() ^= 1;
    EXPECT_EQ(f.Check(c.user, other), QovCheck::WrongPassword) << c.user;
    // One more byte takes the 64-byte password to 65, over the block size, where the key is hashed
    // first; it must still not match.
    EXPECT_EQ(f.Check(c.user, c.password + "x"), QovCheck::WrongPassword) << c.user;
  }
}
