// Folder change notifications: which changes the filter lets through, and that a change seen
// while the handle is signalled survives the re-arm.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/TestEnv.h"
#include "support/TestTime.h"
#include "win/ChangeNotify.h"

namespace fs = std::filesystem;

namespace {

// Signalled now, or within the wait limit.
bool Signalled(HANDLE h, DWORD ms) { return WaitForSingleObject(h, ms) == WAIT_OBJECT_0; }
// Returns as soon as the handle is signalled, so the long, scaled limit costs time only when the
// expected change never arrives.
bool Signals(HANDLE h) { return Signalled(h, QoScaledMs(kQoWaitMs)); }

// Not signalled once the reader has taken in every change made so far.
bool StaysQuiet(HANDLE h) {
  // A change may reach the handle some time after the call that made it, so an immediate poll
  // could pass merely by being early. Settling comes first, and only then does the zero wait prove
  // silence. If settling times out, the failure is recorded and the poll still runs.
  EXPECT_TRUE(WaitUntil([&] { return win::detail::ChangeNotificationSettled(h); }));
  return !Signalled(h, 0);
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// function returns. An existing file is truncated; a missing one is created, which also counts as
// a file name change.
void Write(const fs::path& p, const char* text) { std::ofstream(p) << text; }

// Starts from an empty folder, so leftovers of an earlier run can't turn a creation into a mere
// overwrite. Each test passes its own name and so gets its own folder.
fs::path Folder(const char* name) {
  fs::path dir = QoTestScratch() / "notify" / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  return dir;
}

TEST(ChangeNotify, TheFilterChoosesTheChanges) {
  const fs::path dir = Folder("filter");
  // Must exist before any watch starts: the later writes to it are then changes of contents only,
  // not of names.
  Write(dir / "sub" / "old.txt", "x");
  struct Case {
    const char* name;
    BOOL subtree;
    DWORD filter;
    std::function<void()> change;
    bool wakes;
  } cases[] = {
      {"file created", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, [&] { Write(dir / "a.txt", "x"); },
       true},
      {"file created below, no subtree", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
       [&] { Write(dir / "sub" / "b.txt", "x"); }, false},
      {"file created below, subtree", TRUE, FILE_NOTIFY_CHANGE_FILE_NAME,
       [&] { Write(dir / "sub" / "c.txt", "x"); }, true},
      {"contents written, names only", TRUE, FILE_NOTIFY_CHANGE_FILE_NAME,
       [&] { Write(dir / "sub" / "old.txt", "longer"); }, false},
      {"contents written, last write", TRUE, FILE_NOTIFY_CHANGE_LAST_WRITE,
       [&] { Write(dir / "sub" / "old.txt", "longer still"); }, true},
      {"folder made, file names only", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
       [&] { fs::create_directory(dir / "d1"); }, false},
      {"folder made, folder names", FALSE, FILE_NOTIFY_CHANGE_DIR_NAME,
       [&] { fs::create_directory(dir / "d2"); }, true},
      {"file renamed", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
       [&] { fs::rename(dir / "a.txt", dir / "a2.txt"); }, true},
      {"file removed", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, [&] { fs::remove(dir / "a2.txt"); },
       true},
  };
  // The order of the table matters: the first case creates a.txt, a later one renames it to
  // a2.txt, and the last removes that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HANDLE h = FindFirstChangeNotification(dir.c_str(), c.subtree, c.filter);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Each case opens a new handle, which must not report what earlier cases did in the same
    // folder.
    EXPECT_FALSE(Signalled(h, 0));
    c.change();
    if (c.wakes)
      EXPECT_TRUE(Signals(h));
    else
      EXPECT_TRUE(StaysQuiet(h));
    EXPECT_TRUE(FindCloseChangeNotification(h));
  }
}

TEST(ChangeNotify, ReArmingKeepsAChangeThatCameMeanwhile) {
  const fs::path dir = Folder("rearm");
  // The trailing backslash is deliberate here: the folder has to be accepted in this form too.
  HANDLE h = FindFirstChangeNotification((dir.string() + "\\").c_str(), TRUE,
                                         FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  Write(dir / "one", "1");
  ASSERT_TRUE(Signals(h));
  EXPECT_TRUE(Signalled(h, 0)) << "stays signalled until re-armed";
  ASSERT_TRUE(FindNextChangeNotification(h));
  EXPECT_TRUE(StaysQuiet(h));

  Write(dir / "two", "2");
  ASSERT_TRUE(Signals(h));
  Write(dir / "three", "3");  // while signalled
  // Without this wait the re-arm could run before the change to "three" was seen, and the zero
  // wait below would fail by chance.
  ASSERT_TRUE(WaitUntil([&] { return win::detail::ChangeNotificationSettled(h); }));
  ASSERT_TRUE(FindNextChangeNotification(h));
  EXPECT_TRUE(Signalled(h, 0)) << "the change that came meanwhile";
  // This re-arm uses up the remembered change, so the handle has nothing left to report.
  ASSERT_TRUE(FindNextChangeNotification(h));
  EXPECT_TRUE(StaysQuiet(h));
  EXPECT_TRUE(FindCloseChangeNotification(h));
  EXPECT_FALSE(FindNextChangeNotification(h));
}

TEST(ChangeNotify, AMissingFolderHasNoNotification) {
  // Cleared so that the error checked below can't be a leftover from an earlier call.
  SetLastError(0);
  EXPECT_EQ(FindFirstChangeNotification((QoTestScratch() / "no-such").c_str(), TRUE,
                                        FILE_NOTIFY_CHANGE_FILE_NAME),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The refused call must also leave the event open, which the successful CloseHandle after it
  // shows.
  EXPECT_FALSE(FindCloseChangeNotification(event)) << "not a change notification";
  EXPECT_TRUE(CloseHandle(event));
}

}  // namespace
