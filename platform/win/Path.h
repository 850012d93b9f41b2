#pragma once
// The file-system boundary. The program keeps Windows-style paths ("dir\\sub\\file.ini",
// module folder + "\\qo.ini"); every file call of this layer maps them with NativePath first,
// and nowhere else is a path translated.
//
// NativePath rule:
//   - every '\\' becomes '/', and runs of separators collapse to one ("a\\\\b" -> "a/b");
//   - a path that starts with '/' in its native form is absolute and stays so;
//   - a leading backslash with nothing before it ("\\qo.ini") is a Windows root of the current
//     drive, which has no meaning here: it is dropped and the path is relative to the current
//     directory ("qo.ini"). The program always prefixes such names with a folder, so this only
//     keeps a stray name from landing in the file-system root;
//   - a drive prefix ("C:") is kept as text; no drive is mapped.

#include <cstdint>
#include <string>
#include <vector>

#include "win/Error.h"
#include "win/Types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

// One entry of a directory search. Names longer than MAX_PATH-1 bytes are cut.
struct WIN32_FIND_DATA {
  DWORD dwFileAttributes = 0;
  DWORD nFileSizeHigh = 0;
  DWORD nFileSizeLow = 0;
  CHAR cFileName[MAX_PATH] = {};
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// Paths are UTF-8. BOOL calls set the last error (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ALREADY_EXISTS, ERROR_ACCESS_DENIED) when they fail.
BOOL PathFileExists(LPCSTR path);
BOOL CreateDirectory(LPCSTR path, void* security = nullptr);  // mode 0700 less the umask
BOOL RemoveDirectory(LPCSTR path);  // only an empty folder
BOOL DeleteFile(LPCSTR path);
BOOL MoveFile(LPCSTR from, LPCSTR to);  // fails when the target exists
BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags);
BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists);
DWORD GetFileAttributes(LPCSTR path);  // INVALID_FILE_ATTRIBUTES when missing
// Only FILE_ATTRIBUTE_READONLY has an effect (the owner's write permission); the rest is kept.
BOOL SetFileAttributes(LPCSTR path, DWORD attributes);
// Length copied without the terminating zero; when the buffer is too small, the size needed
// including the zero and nothing copied.
DWORD GetTempPath(DWORD size, LPSTR buffer);  // native, ends with '/'
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
// nullptr module = the executable; other handles must be made known with win::RegisterModule
// (ERROR_MOD_NOT_FOUND otherwise). Returns the length copied; when cut, size and
// ERROR_INSUFFICIENT_BUFFER, the text cut to size-1 bytes.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);

// pattern is a folder and a name pattern with '*' and '?' ("Data\\*.xml"), matched without
// regard to case. "." and ".." are listed as on Windows. INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND when nothing matches.
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);  // FALSE + ERROR_NO_MORE_FILES at the end
BOOL FindClose(HANDLE find);


namespace win {

// See the rule at the top of this file.
std::string NativePath(const std::string& path);

// Folder of the running executable, native, without a trailing separator.
std::string GetModuleFolder();
// Full native path of the running executable.
std::string GetModulePath();
// The user's own state folder of the program: $XDG_STATE_HOME/qozRuvo, else
// ~/.local/state/qozRuvo (native, not created here). The installation's folder may be shared and
// is no place for what one user's run leaves behind.
std::string GetUserStateFolder();
// The one log folder of the program, its libraries and its crash reports:
// GetUserStateFolder() + "/Log". Its writers create it private (0700) and open every file 0600.
std::string GetUserLogFolder();
// Tells GetModuleFileName the file behind a module handle (the loader and the application
// object call it for the handles they hand out). An empty path forgets the handle.
void RegisterModule(HMODULE module, const std::string& path);

// True when candidate, after resolving ".", "..", and symbolic links of the parts that exist,
// lies inside folder (or is folder itself). Both may be Windows-style.
bool IsPathInside(const std::string& folder, const std::string& candidate);
// Joins a relative name from outside input under folder. False (out untouched) when the name is
// absolute, has a drive letter, climbs out with "..", or reaches out through a symbolic link.
bool JoinInside(const std::string& folder, const std::string& relative, std::string& out);

// Creates the folder and its missing parents, each with mode less the umask: private by default,
// as every folder the program makes is one user's (parents made here are private too). Existing
// folders keep their mode. True when it exists afterwards.
bool CreateDirectories(const std::string& path, unsigned mode = 0700);

// Whole file as bytes. False when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& out);
// Writes to a temporary file in the same folder, flushes it to disk and renames it over path,
// so a crash leaves the old or the new content, never a mix. The folder must exist. A file being
// replaced keeps its mode; a new one gets newFileMode less the umask (0600 for a private file).
// The temporary is made no more readable than that from the start, so one a killed writer leaves
// behind never shows more than the file itself.
bool WriteFileAtomic(const std::string& path, const std::string& bytes,
                     unsigned newFileMode = 0666);

// Modification time (nanoseconds) and size of a file, to notice a change by another process.
struct FileStamp {
  int64_t mtimeNs = -1;
  int64_t size = -1;
  bool operator==(const FileStamp&) const = default;
};
FileStamp GetFileStamp(const std::string& path);

}  // namespace win
