#pragma once
// The registry: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE hives, each kept in one text file under
// the user's configuration folder (QO_REGISTRY_DIR overrides it), replaced atomically on every
// write so a crash leaves the old or the new content, never a torn file. The file format is
// described in Registry.cpp. Enumeration lists keys and values in the order they were created.
// A handle keeps the access it was opened with: setting a value needs KEY_SET_VALUE, reading
// KEY_QUERY_VALUE, enumerating subkeys KEY_ENUMERATE_SUB_KEYS, creating KEY_CREATE_SUB_KEY.
// Handles are never reused; a closed one gives ERROR_INVALID_HANDLE, one whose key was deleted
// ERROR_KEY_DELETED. REG_OPTION_VOLATILE keys are kept like the others.
// A hive holds at most 200,000 keys and its file at most 32 MiB, far above what the program
// keeps: a load stops at either bound with a log line, and a change past them is refused with
// ERROR_REGISTRY_QUOTA_LIMIT.

#include <cstddef>
#include <string>

#include "win/Error.h"
#include "win/Types.h"

using LSTATUS = LONG;
using REGSAM = DWORD;
using PHKEY = HKEY*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// A change that would take a hive past its bounds.
constexpr LONG ERROR_REGISTRY_QUOTA_LIMIT = 613;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Key paths use backslashes ("Software\\Company\\Product"); names are case-insensitive. Keys
// nest at most 512 levels below a hive's root: creating a deeper one is ERROR_INVALID_PARAMETER.
LSTATUS RegOpenKeyEx(HKEY parent, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result);
LSTATUS RegCreateKeyEx(HKEY parent, LPCSTR subKey, DWORD reserved, LPSTR cls, DWORD options,
                       REGSAM sam, void* security, PHKEY result, DWORD* disposition);
LSTATUS RegOpenKey(HKEY parent, LPCSTR subKey, PHKEY result);
LSTATUS RegCreateKey(HKEY parent, LPCSTR subKey, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
// REG_SZ data includes its terminating zero in the size, as on Windows.
LSTATUS RegQueryValueEx(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                        DWORD* size);
LSTATUS RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                      DWORD size);
LSTATUS RegDeleteValue(HKEY key, LPCSTR name);
// Deletes a key and everything under it.
LSTATUS RegDeleteKey(HKEY parent, LPCSTR subKey);
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, DWORD* nameLen, DWORD* reserved, LPSTR cls,
                     DWORD* clsLen, void* lastWrite);
LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR name, DWORD* nameLen, DWORD* reserved,
                     DWORD* type, BYTE* data, DWORD* dataLen);
// Counts and longest lengths of a key's subkeys and values (names without the zero, data in
// bytes). Keys have no class, security descriptor or write time here: those answer 0.
LSTATUS RegQueryInfoKey(HKEY key, LPSTR cls, DWORD* clsLen, DWORD* reserved, DWORD* subKeys,
                        DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values,
                        DWORD* maxValueNameLen, DWORD* maxValueLen, DWORD* securityDescriptor,
                        void* lastWrite);
LSTATUS RegFlushKey(HKEY key);

namespace win {
// Convenience for our own code: text and number values of a key path.
bool RegReadString(HKEY root, const std::string& path, const std::string& name, std::string& out);
bool RegReadDword(HKEY root, const std::string& path, const std::string& name, DWORD& out);
bool RegWriteString(HKEY root, const std::string& path, const std::string& name,
                    const std::string& value);
bool RegWriteDword(HKEY root, const std::string& path, const std::string& name, DWORD value);
// Drops the in-memory hives so the next access reads the files again (a restart, for tests).
void RegReloadHives();

// Keeps this process's registry changes in memory while it lives, then writes each changed hive
// once: for a burst of writes, each of which would otherwise replace and sync its hive's file.
// Reads see the changes at once. From its first change of a hive to its end the batch holds that
// hive's file lock, so another process's writer waits rather than writing between (its readers
// see the hive as it was before the batch). Batches nest; the outermost one writes, and a write
// that fails then drops the batch's changes of that hive (and is logged on stderr). Keep them
// short: a batch never spans a dialog or a wait.
class CRegistryWriteBatch {
 public:
  CRegistryWriteBatch();
  ~CRegistryWriteBatch();
  CRegistryWriteBatch(const CRegistryWriteBatch&) = delete;
  CRegistryWriteBatch& operator=(const CRegistryWriteBatch&) = delete;
};

namespace detail {
// A hive's bounds: keys below its root, and bytes of its file.
struct RegHiveBounds {
  std::size_t keys;
  std::size_t bytes;
};
// Sets the bounds (tests lower them to reach them cheaply); returns those in force before.
RegHiveBounds SetRegHiveBounds(RegHiveBounds bounds);
}  // namespace detail
}  // namespace win
