#pragma once
// The server list of the data service, the file "\Qov.cfg" of the installation folder.

#include <string>

#include "win/Types.h"

class CQovServerList {
 public:
  explicit CQovServerList(const std::string& path) : m_strPath(path) {}

  // Reads the file. Reading it is not built yet; until then nothing is read and the
  // list stays empty (FALSE).
  BOOL Load() { return FALSE; }
  const std::string& GetPath() const { return m_strPath; }

 private:
  std::string m_strPath;
};
