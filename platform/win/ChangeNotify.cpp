/*
 * Turns inotify events on a folder or folder tree into a waitable handle.
 * FindFirstChangeNotification fills a WatchState, adds the watches and starts a detached Reader
 * thread. Reader filters the events and, under SyncLock(), sets signalled, or pending when the
 * handle is signalled already; FindNextChangeNotification moves pending back into signalled.
 * Destroying the ChangeObject writes to the eventfd, which ends Reader, and the descriptors close
 * when the last share of the state goes.
 */
#include "win/ChangeNotify.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "win/Error.h"
#include "win/Path.h"
#include "win/detail/SyncObjects.h"

namespace {

using win::detail::SyncLock;

// Shared by the handle's object and its reader thread, so that either may go first.
struct WatchState {
  int fd = -1;    // inotify
  int wake = -1;  // eventfd that ends the reader
  bool subtree = false;
  DWORD filter = 0;
  uint32_t mask = 0;
  std::map<int, std::string> dirs;  // watch descriptor -> folder; the reader's once it runs
  // Under SyncLock().
  bool signalled = false;
  bool pending = false;  // a change came while signalled
  std::atomic<bool> reading{false};  // between taking events from the queue and signalling

  // Runs when neither the object nor the thread holds the state, so Reader never polls a closed
  // descriptor. A setup that failed halfway leaves -1 in a field, which is skipped.
  ~WatchState() {
    if (fd >= 0) ::close(fd);
    if (wake >= 0) ::close(wake);
  }
};

struct ChangeObject : win::detail::SyncObject {
  std::shared_ptr<WatchState> state;
  bool IsSignalled(DWORD) const override { return state->signalled; }
  // Makes wake readable so that Reader's endless poll returns. state must be set before the object
  // is destroyed or waited on.
  ~ChangeObject() override {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(state->wake, &one, sizeof one);
  }
};

uint32_t MaskFor(DWORD filter, bool subtree) {
  uint32_t mask = IN_ONLYDIR;
  // inotify has the same events for files and folders, so either flag asks for all four; Matches
  // tells them apart by IN_ISDIR.
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
    mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
  if (filter & FILE_NOTIFY_CHANGE_CREATION) mask |= IN_CREATE;
  if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= IN_MODIFY;
  if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
  if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
  // New subfolders must be seen to be watched.
  if (subtree) mask |= IN_CREATE | IN_MOVED_TO;
  return mask;
}

// Needed because the mask can ask for more than the filter does. With FILE_NOTIFY_CHANGE_SIZE and
// a subtree, creating a file delivers IN_CREATE, which matches nothing here and leaves the handle
// alone.
bool Matches(DWORD filter, uint32_t mask) {
  const bool dir = (mask & IN_ISDIR) != 0;
  if (mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) {
    if (filter & (dir ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)) return true;
    if (!dir && (mask & IN_CREATE) && (filter & FILE_NOTIFY_CHANGE_CREATION)) return true;
  }
  if (!dir && (mask & IN_MODIFY) &&
      (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)))
    return true;
  if ((mask & IN_ATTRIB) &&
      (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)))
    return true;
  if (!dir && (mask & IN_ACCESS) && (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS)) return true;
  return false;
}

// Watches folder and, with subtree, every folder below it (symbolic links are not followed).
// False when folder itself cannot be watched.
bool AddTree(WatchState& st, const std::string& folder) {
  const int wd = ::inotify_add_watch(st.fd, folder.c_str(), st.mask);
  if (wd < 0) return false;
  // Adding a folder that is already watched returns its existing descriptor, so a repeat only
  // rewrites the path.
  st.dirs[wd] = folder;
  if (!st.subtree) return true;
  DIR* d = ::opendir(folder.c_str());
  // A folder that cannot be listed is still watched itself.
  if (!d) return true;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat sb;
    // The result is ignored: a subfolder that vanishes or cannot be watched does not fail the rest
    // of the tree.
    if (::lstat(path.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) AddTree(st, path);
  }
  ::closedir(d);
  return true;
}

// Takes the pointer by value, so the thread's own share keeps the state alive after the handle is
// closed.
void Reader(std::shared_ptr<WatchState> st) {
  pollfd fds[2] = {{st->fd, POLLIN, 0}, {st->wake, POLLIN, 0}};
  alignas(inotify_event) char buf[16384];
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the inotify descriptor, so closing the handle wins over events still queued.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) return;
    // Set before read empties the queue; otherwise ChangeNotificationSettled could see an empty
    // queue while a signal is still to come. Done clears it however the pass ends, after any
    // signalling.
    st->reading = true;
    struct Done {
      WatchState& st;
      ~Done() { st.reading = false; }
    } done{*st};
    const ssize_t n = ::read(st->fd, buf, sizeof buf);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return;
    bool hit = false;
    for (char* p = buf; p < buf + n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(p);
      // The kernel has dropped this watch, for instance because the folder was deleted, so its
      // path must go too.
      if (ev->mask & IN_IGNORED) {
        st->dirs.erase(ev->wd);
      } else if (st->subtree && (ev->mask & IN_ISDIR) && (ev->mask & (IN_CREATE | IN_MOVED_TO)) &&
                 ev->len) {
        auto it = st->dirs.find(ev->wd);
        // The event carries only a name, so the parent's path comes from dirs: "b" under "/a" adds
        // "/a/b" and what is already below it.
        if (it != st->dirs.end()) AddTree(*st, it->second + "/" + ev->name);
      }
      if (Matches(st->filter, ev->mask)) hit = true;
      // len counts the name with its padding: a 16-byte header with len 16 moves on by 32.
      p += sizeof(inotify_event) + ev->len;
    }
    if (hit) {
      std::lock_guard lk(SyncLock());
      if (st->signalled)
        st->pending = true;
      else
        st->signalled = true;
      win::detail::NotifyWaiters();
    }
  }
}

std::shared_ptr<ChangeObject> FindChange(HANDLE h) {
  auto obj = std::dynamic_pointer_cast<ChangeObject>(win::detail::FindObject(h));
  if (!obj) SetLastError(ERROR_INVALID_HANDLE);
  return obj;
}

}  // namespace

HANDLE FindFirstChangeNotification(LPCSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter) {
  if (!lpPathName || !*lpPathName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (!dwNotifyFilter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string folder = win::NativePath(lpPathName);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  struct stat sb;
  // stat follows links, so the top folder may be a symbolic link, unlike those AddTree finds below
  // it.
  if (::stat(folder.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto st = std::make_shared<WatchState>();
  st->subtree = bWatchSubtree != FALSE;
  st->filter = dwNotifyFilter;
  st->mask = MaskFor(dwNotifyFilter, st->subtree);
  st->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  st->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // The watches are added before the thread starts, so dirs needs no lock, and changes made from
  // here on wait in the queue.
  if (st->fd < 0 || st->wake < 0 || !AddTree(*st, folder)) {
    SetLastError(st->fd < 0 || st->wake < 0 ? 8 /* not enough memory */ : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  try {
    std::thread(Reader, st).detach();
  } catch (const std::system_error&) {
    SetLastError(8);
    return INVALID_HANDLE_VALUE;
  }
  auto obj = std::make_shared<ChangeObject>();
  obj->state = std::move(st);
  return win::detail::AddHandle(std::move(obj));
}

BOOL FindNextChangeNotification(HANDLE hChangeHandle) {
  auto obj = FindChange(hChangeHandle);
  if (!obj) return FALSE;
  std::lock_guard lk(SyncLock());
  // Changes are not counted: two that come while signalled leave one pending, so the first re-arm
  // signals again and the next one clears the handle.
  obj->state->signalled = obj->state->pending;
  obj->state->pending = false;
  if (obj->state->signalled) win::detail::NotifyWaiters();
  return TRUE;
}

bool win::detail::ChangeNotificationSettled(HANDLE hChangeHandle) {
  auto obj = FindChange(hChangeHandle);
  if (!obj) return false;
  int queued = 0;
  // The queue is checked before reading; in the other order Reader could take the events between
  // the two checks.
  if (::ioctl(obj->state->fd, FIONREAD, &queued) != 0) return false;
  return queued == 0 && !obj->state->reading;
}

BOOL FindCloseChangeNotification(HANDLE hChangeHandle) {
  // Refuses a handle of another kind of object before CloseHandle can close it.
  if (!FindChange(hChangeHandle)) return FALSE;
  return CloseHandle(hChangeHandle);
}
