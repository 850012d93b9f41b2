// Browser launch (which addresses may leave the program), address and file-name checks, files,
// adapter addresses and the registry tree copier.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qo/session/RegTreeCopier.h"
#include "qo/session/ShellFileOp.h"
#include "qo/session/ShellUtil.h"
#include "support/TestEnv.h"
#include "win/Registry.h"
#include "win/SysInfo.h"
#include "win/UrlLaunch.h"

namespace {

// Filled by RecordLaunch, a plain function with no object of its own, so the record has to sit at
// namespace scope.
std::vector<std::string> g_launched;

// Answering true makes the launch count as done, so the openers' own results depend only on
// whether they let the address through to the hook.
bool RecordLaunch(const std::string& url) {
  g_launched.push_back(url);
  return true;
}

TEST(ShellUtilTest, OnlyWebAndMailAddressesLeaveTheProgram) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"http://www.example.com/a?b=1", true},
      {"https://broker.example/agree?id=A&guid=G", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:help@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/x", false},
      {"/Member/agree/tradeDefault.asp?IDNO=A", false},
      {"example.com", false},
      {"http://", false},
      {"mailto:", false},
      {"http://exa mple.com", false},
      {"", false},
      {"x-scheme-handler://run", false},
  };
  // The hook has to be in place before the loop: allowed addresses are then recorded instead of
  // being opened.
  win::SetUrlLaunchHook(RecordLaunch);
  for (const Case& c : cases) {
    // Cleared for each case so the count below covers this address alone.
    g_launched.clear();
    EXPECT_EQ(win::IsExternalUrlAllowed(c.url), c.allowed) << c.url;
    EXPECT_EQ(OpenUrlInDefaultBrowser(c.url) != FALSE, c.allowed) << c.url;
    EXPECT_EQ(OpenUrlInChrome(c.url) != FALSE, c.allowed) << c.url;
    // Two for an allowed address, one from each opener. Zero for a refused one shows that the
    // check comes before the hook, not after it.
    EXPECT_EQ(g_launched.size(), c.allowed ? 2u : 0u) << c.url;
  }
  // With RecordLaunch still installed, the next call would be answered true and the check on a
  // missing desktop would fail.
  win::SetUrlLaunchHook(nullptr);
  // Without a desktop (no application object here) nothing starts, and that is reported.
  EXPECT_FALSE(OpenUrlInDefaultBrowser("https://example.com/"));
}

// IsValidUrl is looser than the launch check above: a blank after the host passes here.
TEST(ShellUtilTest, AddressAndFileNameChecks) {
  struct Url {
    const char* url;
    BOOL valid;
  } urls[] = {{"http://example.com/a b", TRUE}, {"https://example.com:8443/x", TRUE},
              {"", FALSE},                      {"no scheme at all", FALSE}};
  for (const Url& u : urls) EXPECT_EQ(IsValidUrl(u.url), u.valid) << u.url;
  EXPECT_FALSE(IsValidUrl(nullptr));

  // The length limit lies between 259 and 260 bytes. A dot is refused along with separators and
  // reserved characters, so the name is given without its extension; bytes outside ASCII pass.
  struct Name {
    std::string name;
    BOOL valid;
  } names[] = {
      {"Page01", TRUE},       {"", FALSE},         {std::string(259, 'a'), TRUE},
      {std::string(260, 'a'), FALSE}, {"page.xml", FALSE}, {"a/b", FALSE},
      {"a\\b", FALSE},        {"a:b", FALSE},      {"a|b", FALSE},
      {"a\"b", FALSE},        {"a<b>", FALSE},     {"\xE8\x87\xAA\xE9\x81\xB8", TRUE},
  };
  for (const Name& n : names) EXPECT_EQ(IsValidFileName(n.name), n.valid) << n.name;

  const std::filesystem::path folder = QoTestScratch() / "shellutil";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "data.txt";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // checks read it.
  std::ofstream(file, std::ios::binary) << "line one\nline two";
  EXPECT_TRUE(FileExists(file.string().c_str()));
  EXPECT_TRUE(FileExists(folder.string().c_str()));
  EXPECT_FALSE(FileExists((folder / "missing").string().c_str()));
  EXPECT_FALSE(FileExists(nullptr));

  std::ifstream in(file, std::ios::binary);
  std::string first;
  // Takes "line one" and its line break, leaving the stream at "line two". ReadFileToString goes
  // on from that position and does not rewind.
  std::getline(in, first);
  EXPECT_EQ(ReadFileToString(in), "line two") << "the rest of the open file";
  EXPECT_EQ(GetWindowsVersionClass(), 2);
}

// The shell's answers: 0 for a done operation, an error code for a failed one and for one left
// undone because a path is missing.
TEST(ShellUtilTest, ShellFileOperationAnswersAsTheShell) {
  namespace fs = std::filesystem;
  const fs::path folder = QoTestScratch() / "shellfileop";
  // Removes what an earlier run may have left, since the checks below depend on which of the three
  // files exist at each step.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string a = (folder / "a.txt").string(), b = (folder / "b.txt").string(),
                    c = (folder / "c.txt").string();
  std::ofstream(a) << "one";
  EXPECT_EQ(ShellFileOperation(a.c_str(), b.c_str(), QO_FO_COPY), 0);
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
  EXPECT_EQ(ShellFileOperation(b.c_str(), c.c_str(), QO_FO_MOVE), 0);
  EXPECT_FALSE(fs::exists(b));
  EXPECT_TRUE(fs::exists(c));
  // The move above took b away, which makes it the missing source here.
  EXPECT_NE(ShellFileOperation(b.c_str(), a.c_str(), QO_FO_COPY), 0) << "no such file";
  // Nothing is done without both paths.
  EXPECT_NE(ShellFileOperation("", a.c_str(), QO_FO_COPY), 0);
  EXPECT_NE(ShellFileOperation(a.c_str(), "", QO_FO_COPY), 0);
  // Delete wants its second path too, though it has no destination; the deletes that succeed or
  // fail below therefore pass c twice.
  EXPECT_NE(ShellFileOperation(c.c_str(), "", QO_FO_DELETE), 0);
  EXPECT_TRUE(fs::exists(c));
  EXPECT_NE(ShellFileOperation(c.c_str(), c.c_str(), 9), 0) << "an unknown function";
  EXPECT_EQ(ShellFileOperation(c.c_str(), c.c_str(), QO_FO_DELETE), 0);
  EXPECT_FALSE(fs::exists(c));
  EXPECT_NE(ShellFileOperation(c.c_str(), c.c_str(), QO_FO_DELETE), 0) << "already gone";
}

std::vector<win::AdapterAddress> g_adapters;
bool g_adaptersReadable = true;

// Fills the table whatever it returns; g_adaptersReadable alone decides whether the read counts as
// failed.
BOOL Adapters(std::vector<win::AdapterAddress>& out) {
  out = g_adapters;
  return g_adaptersReadable;
}

TEST(ShellUtilTest, AdapterAddresses) {
  win::SetAdapterTableSource(Adapters);
  // Only the hardware address decides what is listed: the all-zero one is left out, while the
  // third stays in spite of its 0.0.0.0.
  g_adapters = {{{0, 17, 34, 51, 68, 255}, "192.168.1.5"},
                {{0, 0, 0, 0, 0, 0}, "127.0.0.1"},
                {{2, 66, 172, 17, 0, 2}, "0.0.0.0"}};
  // The entry already present shows that the function appends. It returns the number of adapters
  // added, 2, and not the list's size, 3.
  std::vector<std::string> list = {"kept"};
  EXPECT_EQ(GetMacAddressList(list, TRUE), 2);
  // Each byte is written in decimal, padded to three digits: 17 becomes 017 and 255 stays 255.
  // TRUE adds the IP address after a colon.
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "000-017-034-051-068-255: 192.168.1.5",
                                            "002-066-172-017-000-002: 0.0.0.0"}));
  list.clear();
  EXPECT_EQ(GetMacAddressList(list, FALSE), 2);
  EXPECT_EQ(list[0], "000-017-034-051-068-255");

  g_adapters = {{{0, 0, 0, 0, 0, 0}, "127.0.0.1"}};
  list.clear();
  EXPECT_EQ(GetMacAddressList(list, TRUE), 0);
  EXPECT_EQ(list, std::vector<std::string>{""}) << "only all-zero adapters: one empty line";

  // A failed read also gives 0 with one line in the list, so a caller has to go by the returned
  // count, not by the list's size.
  g_adaptersReadable = false;
  list.clear();
  EXPECT_EQ(GetMacAddressList(list, TRUE), 0);
  EXPECT_EQ(list.size(), 1u);
  win::SetAdapterTableSource(nullptr);
}

// The "(none)" marker keeps a value that can't be read apart from one that holds an empty text.
std::string ReadString(const std::string& path, const std::string& name) {
  std::string out;
  return win::RegReadString(HKEY_CURRENT_USER, path, name, out) ? out : "(none)";
}

TEST(ShellUtilTest, RegistryTreeCopyAndMove) {
  const std::string src = "Software\\QoTest\\Setting";
  // Values at the root, one level down and two levels down, as text and as number, show that the
  // copy recurses and keeps both types.
  win::RegWriteString(HKEY_CURRENT_USER, src, "Top", "1");
  win::RegWriteString(HKEY_CURRENT_USER, src + "\\Frame", "Bars", "a;b");
  win::RegWriteDword(HKEY_CURRENT_USER, src + "\\Frame\\Pane", "Width", 240);
  win::RegWriteString(HKEY_CURRENT_USER, src + "\\Skip", "Secret", "x");

  // Set only describes the job and Run carries it out, so one copier serves several jobs. Run's
  // argument chooses a move (TRUE) or a copy (FALSE).
  CRegTreeCopier copier;
  copier.Set(HKEY_CURRENT_USER, src, HKEY_CURRENT_USER, "Software\\QoTest\\A1-Setting", "Skip");
  ASSERT_TRUE(copier.Run(FALSE));
  const std::string dst = "Software\\QoTest\\A1-Setting";
  EXPECT_EQ(ReadString(dst, "Top"), "1");
  EXPECT_EQ(ReadString(dst + "\\Frame", "Bars"), "a;b");
  DWORD width = 0;
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, dst + "\\Frame\\Pane", "Width", width));
  EXPECT_EQ(width, 240u);
  EXPECT_EQ(ReadString(dst + "\\Skip", "Secret"), "(none)") << "the skipped subkey";
  EXPECT_EQ(ReadString(src, "Top"), "1") << "a copy keeps the source";

  // A destination that already holds a value keeps everything; the source stays.
  win::RegWriteString(HKEY_CURRENT_USER, src, "Top", "2");
  // The destination still holds "1" from the first copy and the source now holds "2", so the
  // values tell which side won. Run succeeds even though the move was not made.
  copier.Set(HKEY_CURRENT_USER, src, HKEY_CURRENT_USER, dst, "");
  ASSERT_TRUE(copier.Run(TRUE));
  EXPECT_EQ(ReadString(dst, "Top"), "1");
  EXPECT_EQ(ReadString(src, "Top"), "2");

  // A move into an empty place deletes the source tree.
  copier.Set(HKEY_CURRENT_USER, src, HKEY_CURRENT_USER, "Software\\QoTest\\Moved", "");
  ASSERT_TRUE(copier.Run(TRUE));
  EXPECT_EQ(ReadString("Software\\QoTest\\Moved\\Skip", "Secret"), "x");
  HKEY gone = nullptr;
  EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, src.c_str(), 0, KEY_READ, &gone), ERROR_SUCCESS);

  // Set accepts an unusable source; it is Run that reports it.
  copier.Set(nullptr, src, HKEY_CURRENT_USER, dst, "");
  EXPECT_FALSE(copier.Run(FALSE));
  copier.Set(HKEY_CURRENT_USER, "", HKEY_CURRENT_USER, dst, "");
  EXPECT_FALSE(copier.Run(FALSE));

  // Preset to 7 to show that a failed read leaves the caller's value alone, so a default can be
  // loaded beforehand.
  DWORD value = 7;
  EXPECT_FALSE(ReadRegistryDword("Value", value, "Settings")) << "no application object";
  EXPECT_FALSE(WriteRegistryDword("Value", 1, "Settings"));
  EXPECT_EQ(value, 7u);
}

}  // namespace
