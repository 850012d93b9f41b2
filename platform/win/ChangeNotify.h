#pragma once
// Change notifications of a folder (tree): a waitable handle that becomes signalled when
// something the filter names changes, and stays so until FindNextChangeNotification re-arms it.
// A change that comes while the handle is signalled is kept, so the re-armed handle is
// signalled again at once. Backed by inotify; subfolders that appear later are watched too.

#include "win/Sync.h"
#include "win/Types.h"

constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x00000001;    // files created, deleted, renamed
constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x00000002;     // folders created, deleted, renamed
constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x00000004;   // attributes (mode, owner)
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x00000008;         // contents written
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x00000010;   // contents written
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x00000020;  // read
constexpr DWORD FILE_NOTIFY_CHANGE_CREATION = 0x00000040;     // files created
constexpr DWORD FILE_NOTIFY_CHANGE_SECURITY = 0x00000100;     // mode, owner

// INVALID_HANDLE_VALUE with ERROR_PATH_NOT_FOUND when the folder is missing or not a folder,
// ERROR_INVALID_PARAMETER for an empty filter.
HANDLE FindFirstChangeNotification(LPCSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter);
// Re-arms the handle after a wait on it was satisfied.
BOOL FindNextChangeNotification(HANDLE hChangeHandle);
// Stops watching and closes the handle.
BOOL FindCloseChangeNotification(HANDLE hChangeHandle);

namespace win::detail {
// For tests: true once the handle's reader has taken in every change the system had queued for
// it, so that a change made before that did not signal it and never will.
bool ChangeNotificationSettled(HANDLE hChangeHandle);
}  // namespace win::detail
