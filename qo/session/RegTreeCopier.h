#pragma once
// Copies (or moves) a registry tree to another place: the program's "Settings" key from
// HKEY_LOCAL_MACHINE to HKEY_CURRENT_USER, and settings between the shared "...\Setting" key and
// a per-account "...\<account>-Setting" key. A destination that already holds anything is left
// as it is. UI thread.

#include <string>

#include "win/Registry.h"
#include "win/Types.h"

class CRegTreeCopier {
 public:
  CRegTreeCopier() = default;
  virtual ~CRegTreeCopier() = default;
  CRegTreeCopier(const CRegTreeCopier&) = delete;
  CRegTreeCopier& operator=(const CRegTreeCopier&) = delete;

  // skipName: a subkey (at any level) left out of the copy; empty for none.
  void Set(HKEY srcRoot, const std::string& srcPath, HKEY dstRoot, const std::string& dstPath,
           const std::string& skipName);
  // FALSE when a root or path is missing. The values keep their subkeys under the destination;
  // with bMove the source tree is deleted once copied.
  virtual BOOL Run(BOOL bMove);
  // Write one value into the destination key being filled (created when missing).
  virtual BOOL WriteString(const std::string& name, const std::string& text);
  virtual BOOL WriteDword(const std::string& name, DWORD value);

 private:
  BOOL CopyKey(const std::string& srcPath, const std::string& dstPath);
  HKEY CreateDestination();

  HKEY m_hSrcRoot = nullptr;
  std::string m_strSrcPath;
  HKEY m_hDstRoot = nullptr;
  std::string m_strDstPath;
  std::string m_strSkipName;
  std::string m_strCurrentDst;  // the destination key the writes go to
};
