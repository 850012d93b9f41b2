/*
 * Checks that file calls taking backslashed Windows paths act properly on a POSIX file system.
 * Most tests use a scratch folder of their own: they make a call with the program's form of a
 * path, then look at the disk through the native form. Checks on links, file modes and the
 * containment of paths go beyond the Windows calls themselves. Umask and environment belong to the
 * whole process, so small scope objects change them and put them back. The test of interrupted
 * writes runs its writer in a child process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestEnv.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

class PathTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests do not see one another's files. Removing
  // it first clears what a stopped run may have left.
  void SetUp() override {
    m_dir =
        QoTestScratch() /
        ("path-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // The native form of a path, for direct file system calls that prepare a case or check its
  // result.
  std::string P(const std::string& rel) const { return (m_dir / rel).string(); }
  // The same path the way the program writes it: folder + "\\" + backslashed relative part.
  std::string W(std::string rel) const {
    // Only the relative part is changed. W("a/f.txt") keeps the slashes of the folder and adds
    // \a\f.txt, so the tests pass mixed paths to the calls.
    std::replace(rel.begin(), rel.end(), '/', '\\');
    return m_dir.string() + "\\" + rel;
  }
  // Makes the parent folders too, so a test can write "d/A.txt" without preparing d.
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories(fs::path(P(rel)).parent_path());
    std::ofstream(P(rel), std::ios::binary) << text;
  }
  // A failed read is reported as a test failure and gives back an empty string, so the calling
  // test goes on.
  static std::string Read(const std::string& path) {
    std::string out;
    EXPECT_TRUE(win::ReadFileBytes(path, out)) << path;
    return out;
  }

  fs::path m_dir;
};

// A leading backslash disappears, while a leading slash stays and marks an absolute path:
// "\\qo.ini" becomes "qo.ini", but "//twice" becomes "/twice". A drive letter gets no special
// meaning and stays as the first part.
TEST(NativePathTest, MapsBackslashPaths) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"dir\\sub\\file.ini", "dir/sub/file.ini"},
      {"/opt/qo/bin\\qo.ini", "/opt/qo/bin/qo.ini"},  // module folder + "\\qo.ini"
      {"/opt/qo/bin\\User\\Strategy\\", "/opt/qo/bin/User/Strategy/"},
      {"/opt/qo/bin\\\\LOG\\\\", "/opt/qo/bin/LOG/"},  // doubled separators collapse
      {"\\qo.ini", "qo.ini"},                          // a drive root is not the file system root
      {"\\\\server\\share", "server/share"},
      {"/already/native", "/already/native"},
      {"//twice", "/twice"},
      {"C:\\x", "C:/x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(win::NativePath(c.in), c.out) << c.in;
}

TEST(ModuleFileTest, FolderAndFileNameOfTheExecutable) {
  // The kernel's own link to the running program gives the expected path independently of the
  // functions under test.
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  const std::string folder = win::GetModuleFolder();
  EXPECT_EQ(folder, fs::path(exe).parent_path().string());
  ASSERT_FALSE(folder.empty());
  // The folder comes without a separator at its end; callers add one together with the file name.
  EXPECT_NE(folder.back(), '/');

  char buf[MAX_PATH * 4];
  DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), exe);

  // Cut to size-1 with ERROR_INSUFFICIENT_BUFFER, as Windows does.
  char small[8];
  SetLastError(0);
  // Eight bytes hold seven characters and the ending zero. The return value is then the buffer
  // size, 8, and not the text length, which is how a caller notices the cut.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), exe.substr(0, 7));

  // Other modules only once the loader made them known.
  HMODULE other = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7770));
  // The handle value is made up and belongs to no loaded module. It gets a path only through
  // RegisterModule.
  EXPECT_EQ(GetModuleFileName(other, buf, sizeof buf), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  win::RegisterModule(other, "/opt/qo/bin/libtsRuvo.so");
  EXPECT_EQ(std::string(buf, GetModuleFileName(other, buf, sizeof buf)),
            "/opt/qo/bin/libtsRuvo.so");
  // An empty path takes the entry out again, so the made-up handle is unknown to later tests.
  win::RegisterModule(other, "");
  EXPECT_EQ(GetModuleFileName(other, buf, sizeof buf), 0u);
}

TEST_F(PathTest, InsideFolderCheck) {
  // root2 shares its first letters with root, escape leads out of root, and alias leads back into
  // it. The rows below depend on all of them being on disk.
  fs::create_directories(P("root/sub"));
  fs::create_directories(P("root2"));
  fs::create_directories(P("outside"));
  fs::create_symlink(P("outside"), P("root/escape"));
  fs::create_symlink(P("root/sub"), P("root/alias"));
  const std::string root = P("root");
  // What counts is where a path ends after its links and .. steps are followed, not how it is
  // spelled. root/sub/../file.txt stays inside, while root/missing/../../outside ends beside root
  // although "missing" does not exist. Parts that do not exist yet are allowed, so a path can be
  // checked before its file is made.
  struct Case {
    std::string candidate;
    bool inside;
  } cases[] = {
      {P("root/sub/file.txt"), true},
      {W("root/sub/file.txt"), true},
      {P("root/new/not/yet/there.txt"), true},
      {P("root/sub/../file.txt"), true},
      {P("root"), true},
      {P("root/"), true},
      {P("root/alias/x"), true},  // a link that stays inside
      {P("root/../outside/x"), false},
      {W("root/sub/../../outside"), false},
      {P("root/missing/../../outside"), false},
      {P("root2/x"), false},  // a sibling that shares the prefix
      {P("root/escape/x"), false},
      {P("root/escape"), false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(win::IsPathInside(root, c.candidate), c.inside) << c.candidate;
}

TEST_F(PathTest, JoinInsideRefusesEveryEscape) {
  fs::create_directories(P("root/sub"));
  fs::create_directories(P("outside"));
  fs::create_symlink(P("outside"), P("root/escape"));
  const std::string root = W("root");
  // The relative part must be plainly relative: a .. step, a leading separator, a drive letter or
  // an empty text is refused by its form alone. A well-formed path is still refused when a link
  // leads it out of the folder.
  struct Case {
    const char* rel;
    bool ok;
    std::string joined;
  } cases[] = {
      {"sub\\file.txt", true, P("root/sub/file.txt")},
      {"file.txt", true, P("root/file.txt")},
      {"new/dir/file.txt", true, P("root/new/dir/file.txt")},
      {"..\\x", false, ""},
      {"sub\\..\\..\\x", false, ""},
      {"sub/../file.txt", false, ""},  // no climbing at all, even when it would stay inside
      {"..", false, ""},
      {"/etc/passwd", false, ""},
      {"\\etc\\passwd", false, ""},
      {"C:\\Windows\\win.ini", false, ""},
      {"c:file", false, ""},
      {"escape\\x", false, ""},  // symbolic link out of the folder
      {"", false, ""},
  };
  for (const auto& c : cases) {
    // The marker shows that a refusal leaves the output as it was, so a caller has to go by the
    // return value.
    std::string out = "untouched";
    EXPECT_EQ(win::JoinInside(root, c.rel, out), c.ok) << c.rel;
    EXPECT_EQ(out, c.ok ? c.joined : "untouched") << c.rel;
  }
}

TEST_F(PathTest, FoldersAndAttributes) {
  EXPECT_TRUE(CreateDirectory(W("a").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(W("a").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // CreateDirectory makes one level only, so the missing x is an error. win::CreateDirectories
  // below makes the whole chain and also succeeds when it already exists.
  EXPECT_FALSE(CreateDirectory(W("x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(win::CreateDirectories(W("x/y/z\\")));
  EXPECT_TRUE(win::CreateDirectories(W("x/y/z")));  // already there

  Write("a/f.txt", "12345");
  EXPECT_EQ(GetFileAttributes(W("a").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes(W("a/f.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes(W("a/none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(SetFileAttributes(W("a/f.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes(W("a/f.txt").c_str()), FILE_ATTRIBUTE_READONLY);
  // Set back to normal, so the DeleteFile further down does not meet a read-only file.
  EXPECT_TRUE(SetFileAttributes(W("a/f.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributes(W("a/f.txt").c_str()), FILE_ATTRIBUTE_NORMAL);

  EXPECT_TRUE(PathFileExists(W("a/f.txt").c_str()));
  EXPECT_TRUE(PathFileExists(W("a").c_str()));
  EXPECT_FALSE(PathFileExists(W("a/none").c_str()));

  // The order matters: the folder cannot go while f.txt is in it, so the refusal is checked first
  // and the removal succeeds only after the file is deleted.
  EXPECT_FALSE(RemoveDirectory(W("a").c_str()));  // not empty
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_FALSE(DeleteFile(W("a").c_str()));  // a folder is not a file
  EXPECT_TRUE(DeleteFile(W("a/f.txt").c_str()));
  EXPECT_FALSE(DeleteFile(W("a/f.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(RemoveDirectory(W("a").c_str()));
  EXPECT_FALSE(PathFileExists(W("a").c_str()));
}

TEST_F(PathTest, MoveAndCopy) {
  Write("src.txt", "source");
  Write("dst.txt", "target");
  // A plain move refuses an existing target, and the read after it shows that the target is
  // untouched. Only MOVEFILE_REPLACE_EXISTING allows the replacement.
  EXPECT_FALSE(MoveFile(W("src.txt").c_str(), W("dst.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Read(P("dst.txt")), "target");
  EXPECT_TRUE(MoveFileEx(W("src.txt").c_str(), W("dst.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read(P("dst.txt")), "source");
  EXPECT_FALSE(PathFileExists(W("src.txt").c_str()));
  EXPECT_TRUE(MoveFile(W("dst.txt").c_str(), W("moved.txt").c_str()));
  EXPECT_FALSE(MoveFile(W("gone.txt").c_str(), W("x.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_TRUE(CopyFile(W("moved.txt").c_str(), W("copy.txt").c_str(), TRUE));
  EXPECT_EQ(Read(P("copy.txt")), "source");
  // Source and copy now differ, so the next reads can tell a refused copy from one that was made.
  Write("moved.txt", "newer");
  // TRUE as the third argument means fail when the target exists, so the copy keeps "source";
  // FALSE below overwrites it with "newer".
  EXPECT_FALSE(CopyFile(W("moved.txt").c_str(), W("copy.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(Read(P("copy.txt")), "source");
  EXPECT_TRUE(CopyFile(W("moved.txt").c_str(), W("copy.txt").c_str(), FALSE));
  EXPECT_EQ(Read(P("copy.txt")), "newer");
  // Opening the target for writing would empty the source when both are one file. The read
  // afterwards shows that the content survived.
  EXPECT_FALSE(CopyFile(W("copy.txt").c_str(), W("copy.txt").c_str(), FALSE));  // not onto itself
  EXPECT_EQ(Read(P("copy.txt")), "newer");
  EXPECT_FALSE(CopyFile(W("none.txt").c_str(), W("c2.txt").c_str(), FALSE));
}

TEST_F(PathTest, AtomicWriteReplacesWholeFileAndKeepsItsMode) {
  // The length 3 is given because a string made from the bare literal would end at its zero byte,
  // and the test would not cover binary content.
  EXPECT_TRUE(win::WriteFileAtomic(W("f.bin"), std::string("a\0b", 3)));
  EXPECT_EQ(Read(W("f.bin")), std::string("a\0b", 3));
  ::chmod(P("f.bin").c_str(), 0640);
  // The new content must come in under the old permissions: the 0640 set just above is looked for
  // after the replacement.
  EXPECT_TRUE(win::WriteFileAtomic(W("f.bin"), "second"));
  EXPECT_EQ(Read(P("f.bin")), "second");
  struct stat st {};
  ASSERT_EQ(::stat(P("f.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Through a link the linked file is replaced and the link stays.
  fs::create_symlink(P("f.bin"), P("link.bin"));
  EXPECT_TRUE(win::WriteFileAtomic(P("link.bin"), "third"));
  EXPECT_TRUE(fs::is_symlink(P("link.bin")));
  EXPECT_EQ(Read(P("f.bin")), "third");
  // No temporaries left behind.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename());
  // The directory iterator promises no order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"f.bin", "link.bin"}));

  EXPECT_FALSE(win::WriteFileAtomic(W("no/such/folder/f"), "x"));
  std::string out = "kept";
  EXPECT_FALSE(win::ReadFileBytes(W("none"), out));
  EXPECT_EQ(out, "kept");
}

// Keeps the permission bits, with the set-id and sticky bits, and drops the file type. stat
// follows links, so for a link this is the mode of its target.
mode_t PathModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
 public:
  // umask returns the mask it replaces, so one call both sets the new one and remembers the old.
  // Copying is switched off because a copy would put the old mask back a second time, at the wrong
  // moment.
  explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
  ~UmaskScope() { ::umask(m_old); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t m_old;
};

TEST_F(PathTest, PrivateFoldersAreMadePrivateAllTheWay) {
  // A fixed mask makes the modes below independent of the caller's. 0750, 0700 and 0755 share no
  // bit with 022, so they arrive exactly as asked for.
  UmaskScope mask(022);
  ASSERT_EQ(::mkdir(P("kept").c_str(), 0750), 0);
  EXPECT_TRUE(win::CreateDirectories(W("kept/new/deeper"), 0700));
  EXPECT_EQ(PathModeOf(P("kept")), 0750u);  // an existing folder keeps its mode
  EXPECT_EQ(PathModeOf(P("kept/new")), 0700u);
  EXPECT_EQ(PathModeOf(P("kept/new/deeper")), 0700u);
  // Without a mode a folder is one user's too, and so is one made by the Windows call.
  EXPECT_TRUE(win::CreateDirectories(W("plain/folder")));
  EXPECT_EQ(PathModeOf(P("plain")), 0700u);
  EXPECT_EQ(PathModeOf(P("plain/folder")), 0700u);
  EXPECT_TRUE(CreateDirectory(W("single").c_str()));
  EXPECT_EQ(PathModeOf(P("single")), 0700u);
  // A mode that is given holds for each folder made on the way, not only for the last one.
  EXPECT_TRUE(win::CreateDirectories(W("open/folder"), 0755));
  EXPECT_EQ(PathModeOf(P("open")), 0755u);
  EXPECT_EQ(PathModeOf(P("open/folder")), 0755u);
  Write("file", "x");
  // A file stands where a folder is needed, so the chain cannot be made and the call must say so.
  EXPECT_FALSE(win::CreateDirectories(W("file/sub"), 0700));
}

// Sets an environment variable for one scope (unset when value is null) and puts it back.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : m_name(name) {
    // The old value is copied because the pointer from getenv may not outlast the setenv below.
    // m_had keeps "was unset" apart from "was empty": the first is restored by unsetenv, the
    // second by setting an empty value.
    if (const char* old = std::getenv(name)) m_old = old;
    m_had = std::getenv(name) != nullptr;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvScope() {
    if (m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::string m_name, m_old;
  bool m_had = false;
};

// The logs go to the user's state folder, never the installation's.
TEST_F(PathTest, TheLogFolderIsTheUsersOwn) {
  // XDG_STATE_HOME counts only as an absolute path; unset, empty and relative values fall back to
  // .local/state below HOME. A slash at its end must not appear twice in the result.
  struct Case {
    const char* state;  // XDG_STATE_HOME; null: unset
    const char* home;
    const char* folder;
  } cases[] = {
      {"/srv/state", "/home/ann", "/srv/state/qozRuvo/Log"},
      {"/srv/state/", "/home/ann", "/srv/state/qozRuvo/Log"},
      {nullptr, "/home/ann", "/home/ann/.local/state/qozRuvo/Log"},
      {"", "/home/ann", "/home/ann/.local/state/qozRuvo/Log"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/qozRuvo/Log"},  // ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state ? c.state : "(unset)");
    // The folder functions have to look at the environment on each call: an answer remembered from
    // the first row would fail from the third row on.
    EnvScope state("XDG_STATE_HOME", c.state);
    EnvScope home("HOME", c.home);
    EXPECT_EQ(win::GetUserLogFolder(), c.folder);
    EXPECT_EQ(win::GetUserStateFolder() + "/Log", c.folder);
    EXPECT_FALSE(win::IsPathInside(win::GetModuleFolder(), win::GetUserLogFolder()));
  }
}

// A writer killed at its first byte (the file-size limit) leaves its temporary behind: that file
// must show no more than the finished file would, under the usual umask.
TEST_F(PathTest, AtomicWriteTemporaryIsNeverMoreReadableThanTheFile) {
  UmaskScope mask(022);
  struct Case {
    const char* name;
    int existingMode;  // -1: a new file
    unsigned newFileMode;
    mode_t expected;
  };
  // For a new file the umask is taken off the requested mode: 0666 without 022 is 0644. For an
  // existing file the requested mode does not count, so shared.ini stays at 0640 although 0600 is
  // passed.
  const Case cases[] = {
      {"private.ini", 0600, 0666, 0600},  // a replaced file keeps its mode
      {"shared.ini", 0640, 0600, 0640},
      {"new-private.reg", -1, 0600, 0600},
      {"new-plain.txt", -1, 0666, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.existingMode >= 0) {
      Write(c.name, "old");
      ASSERT_EQ(::chmod(P(c.name).c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
    // The write runs in a child process because the size limit kills the process that hits it. The
    // parent then examines what was left on disk.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Zero for both limits: no core file from the expected death, and a SIGXFSZ signal at the
      // first byte written to a file.
      const rlimit none{0, 0};
      ::setrlimit(RLIMIT_CORE, &none);
      ::setrlimit(RLIMIT_FSIZE, &none);
      // The default action ends the process. If the signal were ignored, the write would merely
      // fail and the writer could still tidy up.
      std::signal(SIGXFSZ, SIG_DFL);
      win::WriteFileAtomic(W(c.name), "new content", c.newFileMode);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Death by SIGXFSZ is required because it shows the write was cut short; after a normal exit
    // there would be no half-made file to judge.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    // The temporary lies in the target's own folder, and its name begins with the target's name
    // and ".tmp", so it is found by prefix.
    std::vector<std::string> temps;
    for (const auto& e : fs::directory_iterator(m_dir))
      if (e.path().filename().string().rfind(std::string(c.name) + ".tmp", 0) == 0)
        temps.push_back(e.path().string());
    ASSERT_EQ(temps.size(), 1u);
    // The temporary must have its final mode from the start. A mode set only after the content was
    // written would not be there yet when the writer is killed.
    EXPECT_EQ(PathModeOf(temps[0]), c.expected);
    fs::remove(temps[0]);

    // The limits were set in the child alone, so the same write can finish here and show that the
    // final mode agrees with the temporary's.
    ASSERT_TRUE(win::WriteFileAtomic(W(c.name), "new content", c.newFileMode));
    EXPECT_EQ(Read(P(c.name)), "new content");
    EXPECT_EQ(PathModeOf(P(c.name)), c.expected);
  }
}

TEST_F(PathTest, FindFilesByPattern) {
  Write("d/A.txt", "12345");
  Write("d/b.TXT", "");
  Write("d/c.xml", "<x/>");
  Write("d/notes", "n");
  fs::create_directories(P("d/sub"));
  // Collects the names for one pattern in the order they are delivered; no match gives an empty
  // list. It also checks that the search stopped with ERROR_NO_MORE_FILES, which tells a normal
  // end from a failure.
  auto find = [&](const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFile has already filled in the first entry, so it is stored before FindNextFile
    // overwrites it.
    do names.push_back(fd.cFileName);
    while (FindNextFile(h, &fd));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
  };
  using V = std::vector<std::string>;
  // Case is ignored in both the pattern and the names, though the names come back as they are
  // spelled on disk.
  EXPECT_EQ(find(W("d/*.txt")), (V{"A.txt", "b.TXT"}));
  EXPECT_EQ(find(W("d/*.TxT")), (V{"A.txt", "b.TXT"}));
  EXPECT_EQ(find(W("d/?.xml")), (V{"c.xml"}));
  EXPECT_EQ(find(W("d/a.TXT")), (V{"A.txt"}));
  EXPECT_EQ(find(W("d/*")), (V{".", "..", "A.txt", "b.TXT", "c.xml", "notes", "sub"}));
  // As on Windows, *.* also finds names without a dot, such as "notes".
  EXPECT_EQ(find(W("d/*.*")), find(W("d/*")));
  EXPECT_EQ(find(W("d/*s*")), (V{"notes", "sub"}));

  WIN32_FIND_DATA fd;
  HANDLE h = FindFirstFile(W("d/A.*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The size comes in two 32-bit halves; 5 bytes fit in the low one, so the high one must be 0.
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  EXPECT_EQ(fd.nFileSizeHigh, 0u);
  EXPECT_EQ(fd.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindClose(h));  // a closed search handle is stale
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindNextFile(h, &fd));

  h = FindFirstFile(W("d/s*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, "sub");
  EXPECT_EQ(fd.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);

  // The two failures differ: a folder without a match gives ERROR_FILE_NOT_FOUND, a folder that
  // does not exist gives ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(FindFirstFile(W("d/*.doc").c_str(), &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFile(W("nodir/*").c_str(), &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(PathTextTest, TempAndCurrentFolderAnswerInTheWindowsWay) {
  char buf[1024];
  DWORD n = GetTempPath(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  // On success the result is the length without the ending zero, so n - 1 is the last character.
  // It is a separator, so a file name can be added directly.
  EXPECT_EQ(buf[n - 1], '/');
  EXPECT_EQ(GetTempPath(2, buf), n + 1);  // too small: the size needed, with the zero

  n = GetCurrentDirectory(sizeof buf, buf);
  EXPECT_EQ(std::string(buf, n), fs::current_path().string());
  char small[2];
  // The same rule as for the temporary folder: the result is the size to allocate, one more than
  // the length that a successful call returned.
  EXPECT_EQ(GetCurrentDirectory(sizeof small, small), n + 1);
}

}  // namespace
