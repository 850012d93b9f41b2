// The named single-instance mutex across processes: a child process holds or probes the name.

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TestEnv.h"
#include "win/Sync.h"

namespace {

// Each test gets a lock folder and a mutex name of its own, and the other side of the contest is a
// forked child, because another process is what the name must keep out. A child goes through
// Start, then one Report, then Finish.
class SyncNamedMutex : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = (QoTestScratch() / (std::string("run-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
    // Set before any fork, so that the children inherit it and look for the lock in the same
    // folder as the test.
    setenv("QO_RUNTIME_DIR", folder_.c_str(), 1);
    // The process id keeps two runs at the same time apart. It is taken in the parent, so a child
    // uses the same name although its own id differs.
    name_ = "E24078EE-475B-4031-B3AF-52DACD68BE42QOZ" + std::to_string(::getpid());
  }
  void TearDown() override { unsetenv("QO_RUNTIME_DIR"); }

  // A child that creates the mutex, reports 'C' (created) or 'E' (already existed), and holds
  // its handle until released or killed.
  struct Child {
    pid_t pid = -1;
    int report = -1;
    int release = -1;
  };
  // Forks a child joined by two pipes: its answer comes up one, and the end of the other tells it
  // to leave. Pass each result to Finish, or the child stays blocked and is never reaped.
  Child Start() {
    int up[2], down[2];
    EXPECT_EQ(::pipe(up), 0);
    EXPECT_EQ(::pipe(down), 0);
    Child c;
    c.pid = ::fork();
    if (c.pid == 0) {
      ::close(up[0]);
      ::close(down[1]);
      HANDLE h = CreateMutex(nullptr, FALSE, name_.c_str());
      // The handle is valid in both 'C' and 'E', so the last error alone tells them apart and must
      // be read before another call can change it.
      char answer = !h ? 'F' : GetLastError() == ERROR_ALREADY_EXISTS ? 'E' : 'C';
      (void)!::write(up[1], &answer, 1);
      // No byte is ever sent: the read ends when the parent closes its end. This works because the
      // child closed its own copy of down[1] above.
      char ignored;
      (void)!::read(down[0], &ignored, 1);
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    c.report = up[0];
    c.release = down[1];
    return c;
  }
  // Blocks until the child has tried the name, so after 'C' the caller knows that it is held. '?'
  // remains if the child ended without an answer.
  static char Report(const Child& c) {
    char answer = '?';
    EXPECT_EQ(::read(c.report, &answer, 1), 1);
    return answer;
  }
  static void Finish(Child& c, bool kill) {
    // Killing comes before closing the pipe, or the child could still leave in the ordinary way.
    if (kill) ::kill(c.pid, SIGKILL);
    ::close(c.release);  // the child's read returns
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.report);
  }

  std::string folder_;
  std::string name_;
};

TEST_F(SyncNamedMutex, SecondInstanceSeesItUntilTheFirstEnds) {
  Child first = Start();
  ASSERT_EQ(Report(first), 'C');

  HANDLE second = CreateMutex(nullptr, FALSE, name_.c_str());
  ASSERT_NE(second, nullptr) << "a handle even when it already exists";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(CloseHandle(second));

  Finish(first, false);
  HANDLE mine = CreateMutex(nullptr, FALSE, name_.c_str());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

  // Now the roles are swapped: this process holds the name and the child finds it taken.
  Child probe = Start();
  EXPECT_EQ(Report(probe), 'E');
  Finish(probe, false);

  EXPECT_TRUE(CloseHandle(mine));  // releases the name
  Child next = Start();
  EXPECT_EQ(Report(next), 'C');
  Finish(next, false);
}

TEST_F(SyncNamedMutex, CrashedHolderDoesNotBlockTheNextStart) {
  Child crashed = Start();
  ASSERT_EQ(Report(crashed), 'C');
  Finish(crashed, true);
  HANDLE h = CreateMutex(nullptr, FALSE, name_.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(h);
}

TEST_F(SyncNamedMutex, LockFileStaysInAPrivateFolder) {
  // Dots and both kinds of slash must not lead out of the folder: the checks below find one plain
  // entry in it.
  HANDLE h = CreateMutex(nullptr, FALSE, "..\\..//evil name");
  ASSERT_NE(h, nullptr);
  struct stat st {};
  ASSERT_EQ(::lstat(folder_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder_.c_str());
  ASSERT_NE(dir, nullptr);
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(dir);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].find('/'), std::string::npos);
  EXPECT_EQ(names[0].rfind("mutex-", 0), 0u) << names[0];
  EXPECT_TRUE(CloseHandle(h));

  // A folder others may write to is not used.
  ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
  // Cleared so that the code read below must come from the refused call.
  SetLastError(0);
  EXPECT_EQ(CreateMutex(nullptr, FALSE, name_.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ::chmod(folder_.c_str(), 0700);
}

TEST_F(SyncNamedMutex, SameProcessReopensTheSameMutex) {
  HANDLE a = CreateMutex(nullptr, TRUE, name_.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateMutexA(nullptr, FALSE, name_.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Ownership belongs to the object and the thread, not to the handle: a was created owning it,
  // yet b can release it.
  EXPECT_TRUE(ReleaseMutex(b)) << "the same object, owned since its creation";
  CloseHandle(a);
  // One handle still open keeps the name taken for other processes.
  Child probe = Start();
  EXPECT_EQ(Report(probe), 'E');
  Finish(probe, false);
  CloseHandle(b);
}

}  // namespace
