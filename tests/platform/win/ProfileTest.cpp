#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEnv.h"
#include "win/Codec.h"
#include "win/Path.h"
#include "win/Profile.h"

namespace fs = std::filesystem;

namespace {

const char kIni[] =
    "; settings\n"
    "[App]\n"
    "  Lang = 1 \n"
    "LogLevel=\t255\n"
    "Name = \"  quoted  \"\n"
    "Single='x'\n"
    "Half=\"open\n"
    "Empty=\n"
    "no equals sign here\n"
    ";Commented=9\n"
    "lang=2\n"
    "\n"
    "[ RT ]\n"
    "Monitor= abc  \n"
    "Neg=-12abc\n"
    "Word=abc\n"
    "Plus=+7\n"
    "Big=99999999999\n"
    "Price=成交價\n"
    "\n"
    "[app]\n"
    "Other=second section of the same name\n";

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir =
        QoTestScratch() /
        ("profile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_file = m_dir.string() + "\\qo.ini";  // the way the program builds it
    WriteRaw(kIni);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  void WriteRaw(const std::string& bytes) {
    std::ofstream(m_dir / "qo.ini", std::ios::binary) << bytes;
  }
  std::string ReadRaw() const {
    std::ifstream in(m_dir / "qo.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string Get(const char* section, const char* key, const char* def = "<def>") {
    char buf[256];
    DWORD n = GetPrivateProfileString(section, key, def, buf, sizeof buf, m_file.c_str());
    EXPECT_EQ(n, std::strlen(buf));
    return std::string(buf, n);
  }

  fs::path m_dir;
  std::string m_file;
};

TEST_F(ProfileTest, ReadsWithWindowsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  } cases[] = {
      {"App", "Lang", "d", "1"},                 // trimmed, first match wins
      {"APP", "LANG", "d", "1"},                 // case of section and key
      {" App ", " lang ", "d", "1"},             // names trimmed too
      {"App", "LogLevel", "d", "255"},           // tab after '='
      {"App", "Name", "d", "  quoted  "},        // quotes removed, inner blanks kept
      {"App", "Single", "d", "x"},               // single quotes too
      {"App", "Half", "d", "\"open"},            // an unmatched quote stays
      {"App", "Empty", "d", ""},                 // present but empty: not the default
      {"App", "Missing", "dflt  ", "dflt"},      // default loses trailing blanks
      {"App", "Missing", nullptr, ""},           // null default
      {"App", "no equals sign here", "d", "d"},  // a line without '=' is no key
      {"App", ";Commented", "d", "d"},           // comment line
      {"App", "Other", "d", "d"},                // second [app] is shadowed by the first
      {"RT", "Monitor", "d", "abc"},             // "[ RT ]" header trimmed
      {"RT", "Price", "d", "成交價"},
      {"Nope", "Lang", "d", "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(Get(c.section, c.key, c.def), c.expected);
  }
  char buf[16];
  EXPECT_EQ(GetPrivateProfileString("App", "Lang", "zz", buf, sizeof buf,
                                    (m_dir.string() + "\\none.ini").c_str()),
            2u);  // missing file: default
  EXPECT_STREQ(buf, "zz");
}

TEST_F(ProfileTest, IntegersParseLeadingDigits) {
  struct Case {
    const char* section;
    const char* key;
    int expected;
  } cases[] = {
      {"App", "Lang", 1}, {"App", "LogLevel", 255},  {"RT", "Neg", -12},     {"RT", "Plus", 7},
      {"RT", "Word", 0},  {"RT", "Big", 2147483647}, {"App", "Missing", 42}, {"App", "Empty", 42},
      {"Nope", "x", 42},  {"App", "Single", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(c.section, c.key, 42, m_file.c_str())),
              c.expected)
        << c.section << "/" << c.key;
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("App", "RTVersion", -1, m_file.c_str())), -1);
  EXPECT_EQ(win::ProfileGetInt(m_file, "RT", "Neg", 5), -12);
  EXPECT_EQ(win::ProfileGetInt(m_dir.string() + "\\none.ini", "RT", "Neg", 5), 5);
}

TEST_F(ProfileTest, TruncationAndListings) {
  char buf[256];
  // A value cut to size-1 bytes.
  EXPECT_EQ(GetPrivateProfileString("App", "LogLevel", "", buf, 3, m_file.c_str()), 2u);
  EXPECT_STREQ(buf, "25");
  // Never in the middle of a character: "成交價" is 9 bytes, 4 fit one character.
  EXPECT_EQ(GetPrivateProfileString("RT", "Price", "", buf, 5, m_file.c_str()), 3u);
  EXPECT_STREQ(buf, "成");
  EXPECT_EQ(GetPrivateProfileString("App", "Lang", "", buf, 0, m_file.c_str()), 0u);

  auto list = [](const char* b, DWORD n) {
    std::vector<std::string> out;
    for (const char* p = b; p < b + n && *p; p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
  };
  using V = std::vector<std::string>;
  // Null key: the keys of the first section, each ended by a zero, one more zero at the end.
  DWORD n = GetPrivateProfileString("App", nullptr, "", buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(list(buf, n), (V{"Lang", "LogLevel", "Name", "Single", "Half", "Empty"}));
  EXPECT_EQ(n, std::string("Lang|LogLevel|Name|Single|Half|Empty|").size());
  EXPECT_EQ(buf[n], '\0');
  EXPECT_EQ(buf[n - 1], '\0');
  // Does not fit: size-2, still double-zero terminated.
  n = GetPrivateProfileString("App", nullptr, "", buf, 10, m_file.c_str());
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(buf[8], '\0');
  EXPECT_EQ(buf[9], '\0');
  EXPECT_EQ(list(buf, n), (V{"Lang", "Log"}));
  // Null section: the section names, each once.
  n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(list(buf, n), (V{"App", "RT"}));
  EXPECT_EQ(win::ProfileGetSections(m_file), (V{"App", "RT"}));
  EXPECT_EQ(win::ProfileGetKeys(m_file, "rt"),
            (V{"Monitor", "Neg", "Word", "Plus", "Big", "Price"}));
  // A section with no keys: an empty list.
  n = GetPrivateProfileString("Nope", nullptr, "", buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], '\0');

  n = GetPrivateProfileSection("RT", buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(list(buf, n), (V{"Monitor=abc", "Neg=-12abc", "Word=abc", "Plus=+7", "Big=99999999999",
                             "Price=成交價"}));
}

TEST_F(ProfileTest, WritesChangeOnlyTheirLine) {
  std::string expected = kIni;
  auto replace = [&](const std::string& from, const std::string& to) {
    auto at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };

  // Existing key: the line is rewritten with the key as it was spelt, the rest stays.
  ASSERT_TRUE(WritePrivateProfileString("app", "LANG", "3", m_file.c_str()));
  replace("  Lang = 1 \n", "Lang=3\n");
  EXPECT_EQ(ReadRaw(), expected);
  EXPECT_EQ(Get("App", "lang"), "3");

  // New key: after the section's last line, before the blank line.
  ASSERT_TRUE(WritePrivateProfileString("RT", "QuoteAPI", "1", m_file.c_str()));
  replace("Price=成交價\n", "Price=成交價\nQuoteAPI=1\n");
  EXPECT_EQ(ReadRaw(), expected);

  // New section at the end.
  ASSERT_TRUE(WritePrivateProfileString("New", "Key", "v a l", m_file.c_str()));
  expected += "\n[New]\nKey=v a l\n";
  EXPECT_EQ(ReadRaw(), expected);

  // Same value again: nothing to write.
  auto before = fs::last_write_time(m_dir / "qo.ini");
  ASSERT_TRUE(WritePrivateProfileString("New", "Key", "v a l", m_file.c_str()));
  EXPECT_EQ(fs::last_write_time(m_dir / "qo.ini"), before);

  // Delete a key, then whole sections (both [App] and [app]).
  ASSERT_TRUE(WritePrivateProfileString("RT", "Word", nullptr, m_file.c_str()));
  replace("Word=abc\n", "");
  EXPECT_EQ(ReadRaw(), expected);
  ASSERT_TRUE(WritePrivateProfileString("APP", nullptr, nullptr, m_file.c_str()));
  EXPECT_EQ(Get("App", "LogLevel"), "<def>");
  EXPECT_EQ(Get("App", "Other"), "<def>");
  EXPECT_EQ(Get("RT", "Monitor"), "abc");
  EXPECT_EQ(ReadRaw().find("[app]"), std::string::npos);
  EXPECT_EQ(ReadRaw().rfind("; settings\n", 0), 0u);  // comment before the section kept
  // Deleting what is not there succeeds and changes nothing.
  const std::string now = ReadRaw();
  EXPECT_TRUE(WritePrivateProfileString("Gone", nullptr, nullptr, m_file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("RT", "Gone", nullptr, m_file.c_str()));
  EXPECT_EQ(ReadRaw(), now);
}

TEST_F(ProfileTest, RefusesInputThatWouldAddLines) {
  const std::string before = ReadRaw();
  EXPECT_FALSE(WritePrivateProfileString("App", "Lang", "1\n[Evil]\nx=1", m_file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(WritePrivateProfileString("App", "a=b", "1", m_file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("App]\n[x", "a", "1", m_file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "a", "1", m_file.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("App", "a", "1", nullptr));
  EXPECT_EQ(ReadRaw(), before);
}

TEST_F(ProfileTest, CreatesNewFilesAsUtf8ButNotFolders) {
  const std::string fresh = m_dir.string() + "\\new.ini";
  ASSERT_TRUE(win::ProfileWriteString(fresh, "行情", "名稱", "台積電"));
  ASSERT_TRUE(win::ProfileWriteInt(fresh, "行情", "Count", -3));
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytes(fresh, bytes));
  EXPECT_EQ(bytes, "[行情]\n名稱=台積電\nCount=-3\n");
  EXPECT_EQ(win::ProfileGetString(fresh, "行情", "名稱"), "台積電");
  EXPECT_FALSE(WritePrivateProfileString("a", "b", "c", (m_dir.string() + "\\no\\x.ini").c_str()));
}

TEST_F(ProfileTest, Big5FileIsReadAndWrittenBackAsBig5) {
  const std::string text = "; 設定\r\n[行情]\r\n名稱 = 台積電\r\n代號=2330\r\n";
  WriteRaw(win::Utf8ToBig5(text));
  ASSERT_FALSE(win::IsValidUtf8(ReadRaw()));
  EXPECT_EQ(Get("行情", "名稱"), "台積電");
  EXPECT_EQ(Get("行情", "代號"), "2330");

  ASSERT_TRUE(WritePrivateProfileString("行情", "委買", "元大台灣50", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("行情", "Emoji", "a\xF0\x9F\x98\x80", m_file.c_str()));
  const std::string expected =
      "; 設定\r\n[行情]\r\n名稱 = 台積電\r\n代號=2330\r\n委買=元大台灣50\r\nEmoji=a?\r\n";
  EXPECT_EQ(ReadRaw(), win::Utf8ToBig5(expected));  // Big5 and CRLF kept
  EXPECT_EQ(Get("行情", "委買"), "元大台灣50");
}

TEST_F(ProfileTest, ByteOrderMarkIsKept) {
  WriteRaw("\xEF\xBB\xBF[A]\nk=v\n");
  EXPECT_EQ(Get("A", "k"), "v");
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "w", m_file.c_str()));
  EXPECT_EQ(ReadRaw(), "\xEF\xBB\xBF[A]\nk=w\n");
}

TEST_F(ProfileTest, WriteSectionReplacesItsEntries) {
  const char entries[] = "Monitor=1\0Echo=0\0";
  ASSERT_TRUE(WritePrivateProfileSection("rt", entries, m_file.c_str()));
  EXPECT_EQ(Get("RT", "Monitor"), "1");
  EXPECT_EQ(Get("RT", "Echo"), "0");
  EXPECT_EQ(Get("RT", "Neg"), "<def>");
  EXPECT_EQ(Get("app", "Lang"), "1");
  EXPECT_NE(ReadRaw().find("[ RT ]\nMonitor=1\nEcho=0\n\n[app]"), std::string::npos) << ReadRaw();
  ASSERT_TRUE(WritePrivateProfileSection("Fresh", "a=1\0", m_file.c_str()));
  EXPECT_EQ(Get("Fresh", "a"), "1");
  ASSERT_TRUE(WritePrivateProfileSection("Fresh", nullptr, m_file.c_str()));
  EXPECT_EQ(win::ProfileGetSections(m_file), (std::vector<std::string>{"App", "RT"}));
}

// Lines the write does not touch keep their bytes, whatever the file's code page made of them.
TEST_F(ProfileTest, WriteKeepsTheBytesOfOtherLines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string added;
  };
  const std::string big5Title = "Title=" + win::Utf8ToBig5("報價");
  const Case cases[] = {
      {"Big5 file", "[App]\r\n" + big5Title + "\r\nLang=1\r\n", "LogLevel=3\r\n"},
      // One Big5 byte makes the file Big5; the UTF-8 title must not be re-encoded as Big5.
      {"UTF-8 line in a Big5 file", "[App]\nTitle=報價\nNote=" + win::Utf8ToBig5("中") + "\n",
       "LogLevel=3\n"},
      {"mixed line ends, no final end", "[App]\r\n" + big5Title + "\nLang=1", "\r\nLogLevel=3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw(c.bytes);
    const std::string title = Get("App", "Title");
    ASSERT_TRUE(WritePrivateProfileString("App", "LogLevel", "3", m_file.c_str()));
    EXPECT_EQ(ReadRaw(), c.bytes + c.added);
    EXPECT_EQ(Get("App", "Title"), title);
    EXPECT_EQ(Get("App", "LogLevel"), "3");
  }
}

// Big5 text whose bytes also form valid UTF-8 must read the same after a write, both in a file
// that is valid UTF-8 as a whole and in one another line makes Big5.
TEST_F(ProfileTest, Big5BytesThatAreValidUtf8ReadTheSameAfterAWrite) {
  for (const std::string& bytes :
       {std::string("[App]\nTitle=\xC2\xA1\xC3\xA4\n"),
        "[App]\nTitle=\xC2\xA1\xC3\xA4\nNote=" + win::Utf8ToBig5("報價") + "\n"}) {
    WriteRaw(bytes);
    const std::string before = Get("App", "Title");
    ASSERT_TRUE(WritePrivateProfileString("App", "LogLevel", "3", m_file.c_str()));
    EXPECT_EQ(ReadRaw(), bytes + "LogLevel=3\n");
    EXPECT_EQ(Get("App", "Title"), before);
    ASSERT_TRUE(WritePrivateProfileString("App", "Title", before.c_str(), m_file.c_str()));
    EXPECT_EQ(ReadRaw(), bytes + "LogLevel=3\n");
  }
}

}  // namespace

namespace {
// Gives the file times an hour old, as an installed file has.
void AgeFile(const fs::path& file, int extraSeconds = 0) {
  const std::time_t t = std::time(nullptr) - 3600 - extraSeconds;
  const timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}
}  // namespace

TEST_F(ProfileTest, SettledFileIsParsedOnceUntilItChanges) {
  AgeFile(m_dir / "qo.ini");
  EXPECT_EQ(Get("App", "Lang"), "1");
  const std::size_t parses = win::detail::ProfileParseCount();
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(Get("app", "LANG"), "1");
    EXPECT_EQ(Get("App", "Missing"), "<def>");
  }
  EXPECT_EQ(win::ProfileGetKeys(m_file, "App").front(), "Lang");
  EXPECT_EQ(win::detail::ProfileParseCount(), parses);

  // Our own write is read back at once.
  ASSERT_TRUE(win::ProfileWriteString(m_file, "App", "Lang", "7"));
  EXPECT_EQ(Get("App", "Lang"), "7");
}

TEST_F(ProfileTest, KeptFileSeesAnotherWritersChange) {
  // Same size, same inode, even the same modification time: the change time still moves.
  std::string text = kIni;
  AgeFile(m_dir / "qo.ini");
  EXPECT_EQ(Get("App", "Lang"), "1");
  text.replace(text.find("Lang = 1"), 8, "Lang = 5");
  WriteRaw(text);
  AgeFile(m_dir / "qo.ini");
  EXPECT_EQ(Get("App", "Lang"), "5");

  // A file changed moments ago is never kept: a second change in the same clock step is seen.
  WriteRaw(kIni);
  EXPECT_EQ(Get("App", "Lang"), "1");
  WriteRaw(text);
  EXPECT_EQ(Get("App", "Lang"), "5");

  // Gone, then back.
  fs::remove(m_dir / "qo.ini");
  EXPECT_EQ(Get("App", "Lang"), "<def>");
  WriteRaw(kIni);
  EXPECT_EQ(Get("App", "Lang"), "1");
}
