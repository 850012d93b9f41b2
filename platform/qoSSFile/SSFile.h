#pragma once
// The maker's structured-storage library: one file holding named values (bytes), as the page
// and list packages are kept. ssFileOpen opens a storage of the file for reading (mode 17) or
// makes a new one for writing (mode 50); the object answers by value name whether a value
// exists, its size, and reads, creates and writes values. A storage opened for writing is
// written to its file by Commit (in one step: a failed write leaves the old file). Release
// ends the object.
//
// The file is outside input: a damaged or truncated file, a wrong storage name, or lengths that
// do not fit the file are refused whole at open (null), never read past their end.

#include <cstdint>
#include <map>
#include <string>

#include "win/Types.h"

constexpr int SSFILE_MODE_READ = 17;
constexpr int SSFILE_MODE_WRITE = 50;

class ISSFile {
 public:
  virtual BOOL Exists(LPCSTR name) const = 0;
  // An empty value (TRUE; a value that exists is emptied).
  virtual BOOL Create(LPCSTR name) = 0;
  // Bytes of the value; 0 when missing.
  virtual DWORD Size(LPCSTR name) const = 0;
  // Copies at most length bytes; the number copied (0 when missing).
  virtual DWORD Read(LPCSTR name, void* buffer, DWORD length) const = 0;
  // Replaces the value (creating it); the number of bytes written, 0 in a read-only storage.
  virtual DWORD Write(LPCSTR name, const void* data, DWORD length) = 0;
  // Writes a storage opened for writing to its file; FALSE when it cannot be written.
  virtual BOOL Commit() = 0;
  virtual void Release() = 0;

 protected:
  virtual ~ISSFile() = default;
};

// Null when the file cannot be read as a storage of that name (read), or the mode is unknown.
ISSFile* ssFileOpen(LPCSTR path, LPCSTR storage, int reserved, int mode);

namespace qossfile::detail {
// The file's bytes of a storage, and back (false for bytes that are not such a storage).
std::string Encode(const std::string& storage, const std::map<std::string, std::string>& values);
bool Decode(const std::string& bytes, const std::string& storage,
            std::map<std::string, std::string>& values);
}  // namespace qossfile::detail
