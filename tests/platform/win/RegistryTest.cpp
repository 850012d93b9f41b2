/*
 * Checks a registry kept in text files, one per hive, through the Win32 calls and the win::
 * helpers built for it. The fixture points QO_REGISTRY_DIR at a folder of its own for the test and
 * calls RegReloadHives, which drops what is in memory, so that the next access reads the files
 * again; tests use the same call to imitate a restart. Some tests write a hive file by hand first
 * and then look at what was loaded. Others fork or start threads, to check that writers sharing a
 * hive lose nothing and that a killed one leaves a complete file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "win/Registry.h"

namespace fs = std::filesystem;

namespace {

const BYTE* Bytes(const void* p) { return static_cast<const BYTE*>(p); }

// Looks up the folder at the time of the call, so it follows a test that has moved
// QO_REGISTRY_DIR. The variable must be set. A hive file that does not exist reads as an empty
// text.
std::string HiveText(const char* hive) {
  std::ifstream in(fs::path(std::getenv("QO_REGISTRY_DIR")) / (std::string(hive) + ".reg"));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh registry folder per test, so tests in one process never share hives.
class RegistryTest : public ::testing::Test {
 protected:
  // QO_REGISTRY_DIR must already be set when the tests start, as its value becomes the parent of
  // the test's folder. The folder is removed but not made again: the registry creates it on its
  // first write, and tests that write a hive file by hand create it themselves.
  void SetUp() override {
    m_saved = std::getenv("QO_REGISTRY_DIR");
    m_dir = fs::path(m_saved) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_dir);
    setenv("QO_REGISTRY_DIR", m_dir.c_str(), 1);
    // Must follow setenv, or hives loaded from the folder before would still answer.
    win::RegReloadHives();
  }
  void TearDown() override {
    // The old folder is back in force and the hives are dropped before the test's folder is
    // deleted.
    setenv("QO_REGISTRY_DIR", m_saved.c_str(), 1);
    win::RegReloadHives();
    fs::remove_all(m_dir);
  }

  // Opens or creates a key below a root or below any other open key; the caller closes it. Failure
  // is reported with EXPECT, since ASSERT cannot be used in a function that returns a value, so
  // the test goes on with whatever handle came back.
  HKEY Create(HKEY root, const char* path, REGSAM sam = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    return key;
  }

  std::string m_saved;
  fs::path m_dir;
};

TEST_F(RegistryTest, ValuesSurviveARestart) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Co\\Product\\APP1\\Settings");
  // Holds what the file format has to escape or pass through: text outside ASCII, quotes, a
  // backslash and a line break. The sizeof below counts the terminating zero, as REG_SZ data
  // should.
  const char text[] = "台積電 \"quoted\" back\\slash\nsecond line";
  ASSERT_EQ(RegSetValueEx(key, "Text", 0, REG_SZ, Bytes(text), sizeof text), ERROR_SUCCESS);
  DWORD number = 0xDEADBEEF;
  ASSERT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, Bytes(&number), 4), ERROR_SUCCESS);
  // Zeros at both ends show that binary data is kept by its length and not cut like a string.
  const BYTE blob[] = {0, 1, 2, 0xff, 0};
  ASSERT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  // A null name addresses the key's default value. The size of 8 is seven letters and the zero.
  ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, Bytes("default"), 8), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  ASSERT_TRUE(win::RegWriteDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\Co", "Machine", 42));
  HKEY empty = Create(HKEY_CURRENT_USER, "Software\\Co\\Empty");
  RegCloseKey(empty);

  // From here on the answers can come only from the files.
  win::RegReloadHives();

  std::string s;
  // Path and value name are both spelled in other letter case than when they were written.
  ASSERT_TRUE(
      win::RegReadString(HKEY_CURRENT_USER, "software\\CO\\product\\app1\\SETTINGS", "text", s));
  EXPECT_EQ(s, text);
  DWORD d = 0;
  ASSERT_TRUE(
      win::RegReadDword(HKEY_CURRENT_USER, "Software\\Co\\Product\\APP1\\Settings", "Number", d));
  EXPECT_EQ(d, 0xDEADBEEFu);
  ASSERT_TRUE(
      win::RegReadString(HKEY_CURRENT_USER, "Software\\Co\\Product\\APP1\\Settings", "", s));
  EXPECT_EQ(s, "default");
  ASSERT_TRUE(win::RegReadDword(HKEY_LOCAL_MACHINE, "Software\\Co", "machine", d));
  EXPECT_EQ(d, 42u);
  EXPECT_FALSE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\Co", "Machine", d));  // other hive

  HKEY back = nullptr;
  ASSERT_EQ(
      RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Co\\Product\\APP1\\Settings", 0, KEY_READ, &back),
      ERROR_SUCCESS);
  BYTE got[16] = {};
  // The size goes in as the buffer's capacity of 16 and comes back as the 5 bytes stored.
  DWORD type = 0, size = sizeof got;
  ASSERT_EQ(RegQueryValueEx(back, "BLOB", nullptr, &type, got, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  ASSERT_EQ(size, sizeof blob);
  EXPECT_EQ(std::memcmp(got, blob, sizeof blob), 0);
  RegCloseKey(back);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Co\\Empty", 0, KEY_READ, &back),
            ERROR_SUCCESS);  // an empty key persists too
  RegCloseKey(back);

  // The file is plain text a person can read.
  const std::string file = HiveText("HKEY_CURRENT_USER");
  EXPECT_NE(file.find("[Software\\Co\\Product\\APP1\\Settings]\n"), std::string::npos) << file;
  // Numbers are written as eight lower-case hex digits, and binary data as two digits per byte
  // with commas between. In strings the quote, the backslash and the line break are escaped, so a
  // value stays on one line.
  EXPECT_NE(file.find("\"Number\"=dword:deadbeef\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\"Blob\"=hex:00,01,02,ff,00\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\"Text\"=sz:\"台積電 \\\"quoted\\\" back\\\\slash\\nsecond line\"\n"),
            std::string::npos)
      << file;
}

TEST_F(RegistryTest, QuerySizesFollowWindows) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Sizes");
  ASSERT_EQ(RegSetValueEx(key, "Sz", 0, REG_SZ, Bytes("hello"), 6), ERROR_SUCCESS);
  DWORD dw = 7;
  ASSERT_EQ(RegSetValueEx(key, "Dw", 0, REG_DWORD, Bytes(&dw), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "Bin", 0, REG_BINARY, Bytes("\1\2\3"), 3), ERROR_SUCCESS);
  // Stored as three bytes without a terminating zero. The query adds the zero, so the same value
  // reads back as four bytes.
  ASSERT_EQ(RegSetValueEx(key, "NoZero", 0, REG_SZ, Bytes("abc"), 3), ERROR_SUCCESS);

  struct Case {
    const char* name;
    DWORD type;
    std::string bytes;  // what the query hands back, the zero of REG_SZ included
  } cases[] = {
      {"Sz", REG_SZ, std::string("hello\0", 6)},
      {"NoZero", REG_SZ, std::string("abc\0", 4)},
      {"Dw", REG_DWORD, std::string("\7\0\0\0", 4)},
      {"Bin", REG_BINARY, "\1\2\3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For "Sz" this is 6: asking without a buffer reports 6, a buffer of 5 gives ERROR_MORE_DATA
    // and again 6, and one of 10 gets the 6 bytes.
    const DWORD needed = static_cast<DWORD>(c.bytes.size());
    DWORD type = 0, size = 0;
    // No buffer: the size only.
    EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(type, c.type);
    // One byte short: ERROR_MORE_DATA and the size needed, buffer untouched.
    std::vector<BYTE> buf(needed + 4, 0xAA);
    size = needed - 1;
    EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, buf.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(buf[0], 0xAA);
    // Large enough: the data and its size.
    size = static_cast<DWORD>(buf.size());
    EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, buf.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + size), c.bytes);
  }
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  BYTE b[4];
  // A buffer without a size pointer leaves its capacity unknown, so the call is refused.
  EXPECT_EQ(RegQueryValueEx(key, "Sz", nullptr, nullptr, b, nullptr), ERROR_INVALID_PARAMETER);
  // A REG_DWORD must be exactly four bytes; two are refused and not padded.
  EXPECT_EQ(RegSetValueEx(key, "Bad", 0, REG_DWORD, Bytes("12"), 2), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, NamesIgnoreCaseButKeepIt) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\MixedCase");
  ASSERT_EQ(RegSetValueEx(key, "LastMonitorOpened", 0, REG_SZ, Bytes("1"), 2), ERROR_SUCCESS);
  // Finds the value written just before and replaces its data, but leaves the name as it was first
  // spelled.
  ASSERT_EQ(RegSetValueEx(key, "LASTMONITOROPENED", 0, REG_SZ, Bytes("2"), 2), ERROR_SUCCESS);
  char name[64];
  DWORD nameLen = sizeof name;
  ASSERT_EQ(RegEnumValue(key, 0, name, &nameLen, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_STREQ(name, "LastMonitorOpened");  // one value, first spelling
  // The call has overwritten the length with that of the name found, so the capacity is set again
  // before the next one.
  nameLen = sizeof name;
  EXPECT_EQ(RegEnumValue(key, 1, name, &nameLen, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  std::string s;
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase", "lastmonitoropened", s));
  EXPECT_EQ(s, "2");
  DWORD disposition = 0;
  HKEY again = nullptr;
  // Creating a key that exists under another spelling opens it, and the disposition tells the two
  // outcomes apart.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\MIXEDCASE", 0, nullptr, 0, KEY_READ,
                           nullptr, &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationIsInCreationOrder) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Enum");
  // The names are in neither alphabetical nor reverse order, so sorting of either kind would show.
  for (const char* sub : {"Zeta", "alpha", "Mid"}) RegCloseKey(Create(key, sub));
  for (const char* v : {"z", "a", "m"}) RegSetValueEx(key, v, 0, REG_SZ, Bytes("x"), 2);
  // The key handle was opened before this reload and is used after it: open handles must keep
  // working when the hives are read again.
  win::RegReloadHives();  // and the order survives the file
  std::vector<std::string> keys, values;
  char name[64];
  for (DWORD i = 0;; ++i) {
    // In: the buffer's capacity with room for the zero. Out: the name's length without it. It
    // therefore starts afresh for each index.
    DWORD len = sizeof name;
    LSTATUS s = RegEnumKeyEx(key, i, name, &len, nullptr, nullptr, nullptr, nullptr);
    if (s == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(s, ERROR_SUCCESS);
    EXPECT_EQ(len, std::strlen(name));
    keys.push_back(name);
  }
  for (DWORD i = 0;; ++i) {
    DWORD len = sizeof name;
    if (RegEnumValue(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    values.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
  EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "m"}));
  DWORD len = 4;  // "Zeta" needs five with its zero
  EXPECT_EQ(RegEnumKeyEx(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // The longest names are counted without the zero, so "alpha" gives 5. The longest data is
  // counted in bytes with it, so "x" gives 2.
  DWORD subKeys = 0, maxSub = 0, values2 = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values2,
                            &maxName, &maxData, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  EXPECT_EQ(maxSub, 5u);
  EXPECT_EQ(values2, 3u);
  EXPECT_EQ(maxName, 1u);
  EXPECT_EQ(maxData, 2u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, StaleAndForeignHandlesAreRefused) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Stale");
  // Only the handle is closed; the key itself still exists, so the errors below are about the
  // handle and not a missing key.
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_SZ, Bytes("1"), 2), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  HKEY other = nullptr;
  EXPECT_EQ(RegOpenKeyEx(key, "sub", 0, KEY_READ, &other), ERROR_INVALID_HANDLE);
  // A number that no registry call handed out must be looked up and refused, not followed as a
  // pointer.
  HKEY bogus = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x12345678));
  EXPECT_EQ(RegDeleteKey(bogus, "x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegFlushKey(nullptr), ERROR_INVALID_HANDLE);

  // A new handle is never an old one reused.
  HKEY fresh = Create(HKEY_CURRENT_USER, "Software\\Stale");
  // With a reused number, code still holding the closed handle would silently reach the new key.
  EXPECT_NE(fresh, key);
  EXPECT_EQ(RegFlushKey(fresh), ERROR_SUCCESS);
  RegCloseKey(fresh);
}

TEST_F(RegistryTest, AccessMaskIsHonoured) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Access"));
  HKEY reader = nullptr, writer = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Access", 0, KEY_READ, &reader),
            ERROR_SUCCESS);
  // Rights belong to the handle, not to the key: both handles below name the same key, one may
  // only read and the other only write.
  EXPECT_EQ(RegSetValueEx(reader, "x", 0, REG_SZ, Bytes("1"), 2), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Access", 0, KEY_WRITE, &writer),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(writer, "x", 0, REG_SZ, Bytes("1"), 2), ERROR_SUCCESS);
  DWORD size = 0;
  // KEY_WRITE does not include the right to query, so even the value just written cannot be read
  // through this handle.
  EXPECT_EQ(RegQueryValueEx(writer, "x", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueEx(reader, "x", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  HKEY sub = nullptr;
  // Making a subkey is a write to the parent, so a reading handle is refused here too.
  EXPECT_EQ(RegCreateKeyEx(reader, "New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(reader);
  RegCloseKey(writer);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheSubtree) {
  // This handle stays open while the tree above it is deleted.
  HKEY leaf = Create(HKEY_CURRENT_USER, "Software\\Tree\\A\\B\\C");
  RegSetValueEx(leaf, "v", 0, REG_SZ, Bytes("1"), 2);
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Tree\\Keep"));
  HKEY mid = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tree", 0, KEY_ALL_ACCESS, &mid),
            ERROR_SUCCESS);
  // Removes A along with B and C in one call, where Windows itself refuses to delete a key that
  // still has subkeys. The lower-case name matches A as well.
  ASSERT_EQ(RegDeleteKey(mid, "a"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(mid, "A"), ERROR_FILE_NOT_FOUND);

  // A handle into the removed subtree no longer reaches anything, even after the path returns.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(leaf, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Tree\\A\\B\\C"));
  EXPECT_EQ(RegQueryValueEx(leaf, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  // A handle to a deleted key is still an open handle: it reports ERROR_KEY_DELETED rather than
  // ERROR_INVALID_HANDLE, and it has to be closed.
  EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);

  // A key deletes itself through its own handle with an empty name.
  HKEY keep = nullptr;
  ASSERT_EQ(RegOpenKeyEx(mid, "Keep", 0, KEY_ALL_ACCESS, &keep), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(keep, ""), ERROR_SUCCESS);
  RegCloseKey(keep);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a hive root stays

  // Checks that the deletions reached the file and not just memory.
  win::RegReloadHives();
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tree\\Keep", 0, KEY_READ, &probe),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tree\\A\\B\\C", 0, KEY_READ, &probe),
            ERROR_SUCCESS);  // recreated above, without the old value
  EXPECT_EQ(RegQueryValueEx(probe, "v", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(probe);
  RegCloseKey(mid);
}

TEST_F(RegistryTest, DeleteValue) {
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Del", "Gone", "x"));
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Del");
  // The name matches in any letter case, and the second attempt then finds nothing.
  EXPECT_EQ(RegDeleteValue(key, "GONE"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, "Gone"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  win::RegReloadHives();
  std::string s;
  EXPECT_FALSE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Del", "Gone", s));
}

TEST_F(RegistryTest, AWriterKeepsWhatAnotherProcessWroteMeanwhile) {
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Shared", "Parent1", "p"));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A forked child starts with a copy of the parent's loaded hives, so it drops them to behave
    // like a separate program.
    win::RegReloadHives();
    // _exit leaves the child without running the test framework's cleanup or static destructors,
    // which belong to the parent. The exit code carries the result back.
    _exit(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Shared", "Child", "c") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // This process still holds the hive it loaded before the child wrote.
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Shared", "Parent2", "q"));
  win::RegReloadHives();
  std::string s;
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Shared", "Child", s));
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Shared", "Parent1", s));
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Shared", "Parent2", s));
}

// Tells whether the hive file has been replaced: a save puts a new file in place of the old one,
// which changes the inode. Gives 0 if there is no file.
ino_t HiveInode(const fs::path& dir) {
  struct stat st {};
  return ::stat((dir / "HKEY_CURRENT_USER.reg").c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(RegistryTest, AWriteBatchWritesTheHiveOnceAtItsEnd) {
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Batch", "Before", "0"));
  const ino_t before = HiveInode(m_dir);
  {
    win::CRegistryWriteBatch outer;
    {
      // The end of an inner batch must write nothing. Only when the outermost one ends is the file
      // saved, which the unchanged inode below shows.
      win::CRegistryWriteBatch inner;
      ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Batch\\New", "A", "1"));
      ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Batch", "B", 2));
    }
    ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Batch", "Before", "3"));
    // Read back at once, but the file is the one from before the batch.
    std::string s;
    EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Batch\\New", "A", s));
    EXPECT_EQ(s, "1");
    EXPECT_EQ(HiveInode(m_dir), before);
    // The text is checked as well as the inode, so a write into the existing file would also be
    // noticed.
    EXPECT_EQ(HiveText("HKEY_CURRENT_USER").find("\"B\""), std::string::npos);
  }
  // The outer batch has ended, and its destructor has saved the file.
  EXPECT_NE(HiveInode(m_dir), before);
  win::RegReloadHives();
  std::string a, b;
  DWORD n = 0;
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Batch\\New", "A", a));
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\Batch", "B", n));
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Batch", "Before", b));
  // One comparison for all three values: "1" from the new key, 2 as a number and "3", which
  // replaced "0".
  EXPECT_EQ(a + std::to_string(n) + b, "123");
}

// A write of another process during a batch waits for the batch's end, and neither is lost.
TEST_F(RegistryTest, AWriteBatchKeepsWhatAnotherProcessWritesMeanwhile) {
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Shared", "First", "p"));
  // The child sends a byte through this pipe once it is inside its batch, so the parent's write is
  // sure to come after the batch has begun.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    win::RegReloadHives();
    bool ok = false;
    {
      // The enclosing block ends the batch before _exit, which runs no destructors; without it the
      // child would leave with its value unsaved.
      win::CRegistryWriteBatch batch;
      ok = win::RegWriteString(HKEY_CURRENT_USER, "Software\\Shared", "Batch", "b");
      // The write stands before "&& ok" so that it runs even when the registry call failed. The
      // parent is blocked in read until this byte arrives.
      ok = ::write(ready[1], "x", 1) == 1 && ok;
      // The parent's write comes meanwhile.
      ::usleep(300 * 1000);
    }
    _exit(ok ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  // The child is now asleep in its batch. This call has to wait for the batch to end and then add
  // to the child's result.
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Shared", "Parent", "q"));
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(ready[0]);
  ::close(ready[1]);
  win::RegReloadHives();
  std::string s;
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Shared", "First", s));
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Shared", "Batch", s));
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Shared", "Parent", s));
}

TEST_F(RegistryTest, DamagedLinesAreSkippedNotFatal) {
  fs::create_directories(m_dir);
  // The damage is of three kinds: digits that are not hex, a string without its closing quote and
  // a line with no form at all. The last line is good again but ends in CR LF. The stream is a
  // temporary, so the file is closed before the reload.
  std::ofstream(m_dir / "HKEY_CURRENT_USER.reg") << "; hand edited\n"
                                                    "[Software\\Hand]\n"
                                                    "\"Good\"=sz:\"yes\"\n"
                                                    "\"Bad\"=dword:zz\n"
                                                    "\"Open\"=sz:\"no end\n"
                                                    "garbage line\n"
                                                    "\"Num\"=dword:0000002a\r\n";
  win::RegReloadHives();
  std::string s;
  DWORD d = 0;
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Hand", "Good", s));
  EXPECT_EQ(s, "yes");
  EXPECT_FALSE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\Hand", "Bad", d));
  EXPECT_FALSE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Hand", "Open", s));
  // The bad lines before it do not end the section, so this value still belongs to Software\Hand.
  // Its 0x2a is 42, so the carriage return was not taken as part of the number.
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\Hand", "Num", d));
  EXPECT_EQ(d, 42u);
}

// Keeps the permission bits, with set-id and sticky, and drops the file type. A path that cannot
// be read fails the test and gives 0.
mode_t HiveModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST_F(RegistryTest, AFreshProfileKeepsTheHivePrivate) {
  // Under this mask files would normally be readable by everyone, so the private modes below must
  // come from the registry code. The checks in this test are EXPECT, which lets it run on to the
  // line that restores the mask.
  const mode_t oldMask = ::umask(022);
  // None of these folders exists yet, not even m_dir, so the first write has to create all four.
  const fs::path dir = m_dir / "home" / ".config" / "registry";
  setenv("QO_REGISTRY_DIR", dir.c_str(), 1);
  win::RegReloadHives();
  EXPECT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Co", "Secret", "s"));
  for (const fs::path& folder : {m_dir, m_dir / "home", m_dir / "home" / ".config", dir})
    EXPECT_EQ(HiveModeOf(folder), 0700u) << folder;
  EXPECT_EQ(HiveModeOf(dir / "HKEY_CURRENT_USER.reg"), 0600u);
  EXPECT_EQ(HiveModeOf(dir / "HKEY_CURRENT_USER.lock"), 0600u);
  // A hive or folder that others can read (an older copy, a restored backup) is private again
  // once it is written.
  ::chmod((dir / "HKEY_CURRENT_USER.reg").c_str(), 0644);
  ::chmod(dir.c_str(), 0755);
  // Between the two writes the modes were opened up by hand; a plain change of a value has to
  // tighten both the file and its folder.
  EXPECT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Co", "Secret", "t"));
  EXPECT_EQ(HiveModeOf(dir / "HKEY_CURRENT_USER.reg"), 0600u);
  EXPECT_EQ(HiveModeOf(dir), 0700u);
  std::string value;
  EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Co", "Secret", value));
  EXPECT_EQ(value, "t");
  ::umask(oldMask);
}

// Joins the part to itself with backslashes: "k" and 3 give k\k\k. At least one part comes out,
// even for a depth of 0.
std::string NestedKeyPath(const char* part, std::size_t depth) {
  std::string path = part;
  for (std::size_t i = 1; i < depth; ++i) (path += '\\') += part;
  return path;
}

TEST_F(RegistryTest, KeysNestedDeeperThanWindowsAllowsAreSkippedOnLoad) {
  fs::create_directories(m_dir);
  // 512 levels is the deepest key that loads; 513 is the first that does not.
  const std::string deepest = NestedKeyPath("k", 512);
  // Good sections stand before, between and after the ones that are too deep, to show that loading
  // skips those and goes on. The path of 50000 levels checks that extreme depth is handled by the
  // same rule.
  std::ofstream(m_dir / "HKEY_CURRENT_USER.reg")
      << "[Software]\n\"Top\"=dword:00000001\n"
      << "[" << deepest << "]\n\"Deep\"=dword:00000002\n"
      << "[" << NestedKeyPath("k", 513) << "]\n\"TooDeep\"=dword:00000003\n"
      << "[" << NestedKeyPath("far", 50000) << "]\n\"Far\"=dword:00000004\n"
      << "[Software\\After]\n\"Later\"=dword:00000005\n";
  win::RegReloadHives();
  DWORD d = 0;
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, deepest, "Deep", d));
  EXPECT_EQ(d, 2u);
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\After", "Later", d));
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, NestedKeyPath("k", 513).c_str(), 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  // Even the first level is missing: a path that is too deep is dropped whole and not cut off at
  // the limit.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "far", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  // Saving and reading back walk the whole tree.
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software", "Saved", 6));
  const std::string text = HiveText("HKEY_CURRENT_USER");
  // What was skipped on load is not in memory, so the save leaves it out of the file.
  EXPECT_EQ(text.find("TooDeep"), std::string::npos);
  EXPECT_EQ(text.find("far"), std::string::npos);
  win::RegReloadHives();
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, deepest, "Deep", d));
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software", "Top", d));

  // Nor can a key be made below the limit, which a later start would not load.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, NestedKeyPath("k", 513).c_str(), 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  // The limit counts from the hive's root and not from the handle: a single level below this key
  // is already number 513.
  HKEY at512 = Create(HKEY_CURRENT_USER, deepest.c_str());
  EXPECT_EQ(RegCreateKeyEx(at512, "more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(at512);
}

// Every key and value under a root, depth first in enumeration order, one line each.
void DumpKey(HKEY key, const std::string& indent, std::string& out) {
  char name[1024];
  // Enough for the short values dumped here. A longer one would make the query fail, and the loop
  // takes any failure for the end of the list.
  BYTE data[64];
  for (DWORD i = 0;; ++i) {
    DWORD len = sizeof name, size = sizeof data, type = 0;
    if (RegEnumValue(key, i, name, &len, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    out += indent + "\"" + name + "\" " + std::to_string(type) + " " +
           std::string(reinterpret_cast<char*>(data), size) + "\n";
  }
  for (DWORD i = 0;; ++i) {
    DWORD len = sizeof name;
    if (RegEnumKeyEx(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    out += indent + "[" + name + "]\n";
    HKEY sub = nullptr;
    // ASSERT leaves only this level of the recursion; the callers go on, with the test marked as
    // failed.
    ASSERT_EQ(RegOpenKeyEx(key, name, 0, KEY_READ, &sub), ERROR_SUCCESS);
    // One more space of indent per level keeps keys of the same name at different depths apart in
    // the text.
    DumpKey(sub, indent + " ", out);
    RegCloseKey(sub);
  }
}

std::string DumpHive(HKEY root) {
  std::string out;
  DumpKey(root, "", out);
  return out;
}

TEST_F(RegistryTest, AKeyThatOnlyLeadsDeeperGetsNoSectionAndFilesListingItReadAlike) {
  fs::create_directories(m_dir);
  // As earlier versions wrote it: every key its own section, the empty ones too.
  std::ofstream(m_dir / "HKEY_CURRENT_USER.reg") << "[Software]\n"
                                                    "[Software\\Co]\n"
                                                    "[Software\\Co\\Deep]\n"
                                                    "[Software\\Co\\Deep\\Leaf]\n"
                                                    "\"V\"=sz:\"1\"\n"
                                                    "[Software\\Co\\Empty]\n"
                                                    "[Software\\Co\\Valued]\n"
                                                    "\"W\"=dword:00000002\n"
                                                    "[Software\\Co\\Valued\\Child]\n"
                                                    "\"X\"=sz:\"3\"\n"
                                                    "[Software\\Other]\n"
                                                    "[]\n"
                                                    "\"Root\"=sz:\"r\"\n";
  win::RegReloadHives();
  const std::string loaded = DumpHive(HKEY_CURRENT_USER);
  // Without this, two empty dumps would compare equal at the end and prove nothing.
  ASSERT_NE(loaded.find("[Leaf]"), std::string::npos) << loaded;

  // Two writes, because the file must be saved while its content ends up the same: W goes from 2
  // to 4 and back to 2.
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Co\\Valued", "W", 4));
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Co\\Valued", "W", 2));
  const std::string text = HiveText("HKEY_CURRENT_USER");
  // These three have subkeys but no values. The longer paths below already imply them, so they
  // need no section.
  for (const char* gone : {"[Software]\n", "[Software\\Co]\n", "[Software\\Co\\Deep]\n"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone << " in\n" << text;
  // A section stays where it alone carries something: values, or the existence of a key with
  // nothing in it. Software\Co\Valued has a child and a value, so it keeps its section for the
  // value, and the root keeps one as well.
  for (const char* kept :
       {"[Software\\Co\\Deep\\Leaf]\n", "[Software\\Co\\Empty]\n", "[Software\\Co\\Valued]\n",
        "[Software\\Co\\Valued\\Child]\n", "[Software\\Other]\n", "[]\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " not in\n" << text;

  win::RegReloadHives();
  // Leaving out sections must change neither the keys nor the values nor their order.
  EXPECT_EQ(DumpHive(HKEY_CURRENT_USER), loaded);
}

TEST_F(RegistryTest, DeepKeysWriteAFileAboutAsLongAsTheirNames) {
  fs::create_directories(m_dir);
  std::string input;
  // Eight paths of 512 keys with a value only at the bottom. Each path takes 1535 characters, and
  // with brackets, value and line ends the input comes to 12480 bytes.
  for (int path = 0; path < 8; ++path)
    input += "[" + NestedKeyPath(("p" + std::to_string(path)).c_str(), 512) +
             "]\n\"Deep\"=dword:0000000" + std::to_string(path) + "\n";
  std::ofstream(m_dir / "HKEY_CURRENT_USER.reg") << input;
  win::RegReloadHives();

  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software", "Saved", 1));
  const std::size_t written = HiveText("HKEY_CURRENT_USER").size();
  // If each key on the way had its own section, one path would need over 390000 bytes, as the
  // names repeat at every level. The extra 1000 leaves room for the Software key and other small
  // additions.
  EXPECT_LT(written, input.size() + 1000) << "from " << input.size() << " bytes";
  win::RegReloadHives();
  DWORD d = 0;
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, NestedKeyPath("p7", 512), "Deep", d));
  EXPECT_EQ(d, 7u);
  HKEY key = nullptr;
  // A key halfway down has no section of its own but exists all the same, made from the longer
  // path.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, NestedKeyPath("p3", 200).c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Lowers the hive bounds while it lives, so a test reaches them with a small file.
class LoweredBounds {
 public:
  // Setting the bounds hands back those in force, which are kept for the destructor.
  explicit LoweredBounds(win::detail::RegHiveBounds bounds)
      : m_before(win::detail::SetRegHiveBounds(bounds)) {}
  // Runs at the end of the test body, also when an ASSERT leaves it early, and so before TearDown
  // reloads the hives.
  ~LoweredBounds() { win::detail::SetRegHiveBounds(m_before); }
  // A copy would put the old bounds back a second time, perhaps while another object's bounds are
  // in force.
  LoweredBounds(const LoweredBounds&) = delete;
  LoweredBounds& operator=(const LoweredBounds&) = delete;
  const win::detail::RegHiveBounds& Before() const { return m_before; }

 private:
  win::detail::RegHiveBounds m_before;
};

TEST_F(RegistryTest, AHiveStopsAtItsKeyBound) {
  // The first number is the bound on keys, the second the bound on bytes, here left at 32 MiB so
  // that only the keys matter.
  const LoweredBounds bounds({1000, 32u << 20});
  EXPECT_EQ(bounds.Before().keys, 200000u);  // as the header says
  fs::create_directories(m_dir);
  {
    std::ofstream out(m_dir / "HKEY_CURRENT_USER.reg");
    out << "[Software]\n\"First\"=dword:00000001\n";
    // Software and K1 to K999 make exactly 1000 keys; K1000 to K1009 are past the bound.
    for (int i = 1; i < 1010; ++i) out << "[K" << i << "]\n";
    // Software itself is loaded, but this second section for it comes after the bound was hit. Its
    // value is missing because loading stops there, rather than skipping just the new keys.
    out << "[Software]\n\"Late\"=dword:00000002\n";
  }
  win::RegReloadHives();
  ::testing::internal::CaptureStderr();
  DWORD subKeys = 0;
  // Hives are read on first access and not by the reload, so this query is what triggers the load
  // and its message, inside the captured stretch.
  ASSERT_EQ(RegQueryInfoKey(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  const std::string loadLog = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(subKeys, 1000u);
  EXPECT_NE(loadLog.find("more than 1000 keys"), std::string::npos) << loadLog;
  DWORD d = 0;
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software", "First", d));
  EXPECT_FALSE(win::RegReadDword(HKEY_CURRENT_USER, "Software", "Late", d));
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "K999", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "K1000", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  // No key past the bound is made, not even part of a path; values still change, and a deleted
  // key makes room for another.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            ERROR_REGISTRY_QUOTA_LIMIT);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no more are made"), std::string::npos);
  EXPECT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software", "Changed", 3));
  // Leaves 999 keys, which is room for one.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "K5"), ERROR_SUCCESS);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New\\Deeper", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_REGISTRY_QUOTA_LIMIT);  // two keys, room for one
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\New", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  // Only New is missing from this path, so it takes the last free place. The same path with Deeper
  // under it needed two and got none.
  EXPECT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software\\New", "Made", 4));
  win::RegReloadHives();
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\New", "Made", d));
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software", "Changed", d));
}

TEST_F(RegistryTest, AHiveFileStopsAtItsSizeBound) {
  // The size bound is 64 KiB here, with the keys at their usual number.
  const LoweredBounds bounds({200000, 64u << 10});
  EXPECT_EQ(bounds.Before().bytes, 32u << 20);  // as the header says
  fs::create_directories(m_dir);
  {
    std::ofstream out(m_dir / "HKEY_CURRENT_USER.reg");
    // The comment line alone is as long as the bound, so Early lies before it and Late behind it.
    out << "[Early]\n\"V\"=dword:00000001\n;" << std::string(64u << 10, 'x')
        << "\n[Late]\n\"V\"=dword:00000002\n";
  }
  win::RegReloadHives();
  ::testing::internal::CaptureStderr();
  DWORD d = 0;
  // This first read loads the hive, so the message about the size falls into the capture.
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Early", "V", d));
  const std::string loadLog = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(loadLog.find("is over 65536 bytes"), std::string::npos) << loadLog;
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Late", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  // A change whose file would pass the bound is refused and not kept; smaller ones go on.
  key = Create(HKEY_CURRENT_USER, "Software\\Big");
  // Each byte takes two digits and a comma, so 22 KiB become 66 KiB, over the bound of 64. The 20
  // KiB stored further down become 60 KiB and fit.
  const std::string blob(22u << 10, '\x5a');  // written as 66 KiB of hex
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, Bytes(blob.data()),
                          static_cast<DWORD>(blob.size())),
            ERROR_REGISTRY_QUOTA_LIMIT);
  const std::string writeLog = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(writeLog.find("refused"), std::string::npos) << writeLog;
  DWORD size = 0;
  // The refused value must be gone from memory too, or it would be readable now and lost after a
  // restart.
  EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, Bytes(blob.data()), 20u << 10),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_LT(fs::file_size(m_dir / "HKEY_CURRENT_USER.reg"), 64u << 10);
  win::RegReloadHives();
  // The value from before the bound has come through the later saves.
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Early", "V", d));
}

TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Each thread has its own key, but they all share one hive file and race to create the
      // parent key. The numbers tell the writers apart: thread 2 stores 207 in V7.
      for (int i = 0; i < 10; ++i)
        win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Threads\\T" + std::to_string(t),
                           "V" + std::to_string(i), static_cast<DWORD>(t * 100 + i));
    });
  for (auto& th : threads) th.join();
  // With memory dropped, all forty values must come from the file, so a save that overwrote
  // another thread's change would show.
  win::RegReloadHives();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 10; ++i) {
      DWORD d = 0;
      EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\Threads\\T" + std::to_string(t),
                                    "V" + std::to_string(i), d));
      EXPECT_EQ(d, static_cast<DWORD>(t * 100 + i));
    }
}

// The payload a writer stores with generation n: a long text that shows any mix of two files.
std::string Payload(DWORD n) {
  std::string line = "generation " + std::to_string(n) + ";";
  // Only whole lines are added, so the text ends a little past 150000: generation 0 has lines of
  // 13 characters and reaches 150007.
  std::string out;
  while (out.size() < 150000) out += line;
  return out;
}

TEST_F(RegistryTest, KilledWriterLeavesTheOldOrTheNewFile) {
  // A complete pair exists before the first child starts, so even one killed before its first
  // write leaves something to compare.
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Crash", "Gen", 0));
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, "Software\\Crash", "Data", Payload(0)));
  // The seed differs between runs, so the kills fall at different moments; the trace below reports
  // the delay used.
  std::srand(static_cast<unsigned>(::getpid()));
  DWORD lastSeen = 0;
  // A temporary such as a killed writer leaves; the next write removes it.
  std::ofstream(m_dir / "HKEY_CURRENT_USER.reg.tmp99999.0") << "half";
  for (int round = 0; round < 12; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Both values in one key, written one after the other: a reader must find a file that
      // holds a complete pair state, never half a file.
      win::RegReloadHives();
      DWORD gen = 0;
      // Continues from the generation on disk, so numbers keep rising from one round to the next.
      win::RegReadDword(HKEY_CURRENT_USER, "Software\\Crash", "Gen", gen);
      // Never ends by itself; the parent's SIGKILL stops the child at some point within a write or
      // between two.
      for (;;) {
        ++gen;
        win::RegWriteString(HKEY_CURRENT_USER, "Software\\Crash", "Data", Payload(gen));
        win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Crash", "Gen", gen);
      }
    }
    // From 2000 to 61999 microseconds.
    const int delayUs = 2000 + std::rand() % 60000;
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delayUs) +
                 " us");
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Confirms that the child was killed while still writing and did not end in some other way.
    ASSERT_TRUE(WIFSIGNALED(status));

    win::RegReloadHives();
    DWORD gen = 0;
    std::string data;
    ASSERT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, "Software\\Crash", "Gen", gen));
    ASSERT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Crash", "Data", data));
    // Data is written first, so it is at the generation of Gen or one ahead.
    EXPECT_GE(gen, lastSeen);
    // A child killed between its two writes leaves, say, Gen 4 with the data of 5. Data that
    // matches neither number would be a torn or mixed file.
    EXPECT_TRUE(data == Payload(gen) || data == Payload(gen + 1)) << "gen " << gen;
    // The next round may not fall below this, or a finished write would have been undone.
    lastSeen = gen;
    // And the hive still takes writes, which sweep away the dead writer's temporary.
    ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, "Software\\Crash", "After", round));
    for (const auto& e : fs::directory_iterator(m_dir))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

}  // namespace
