#pragma once
// The program's folders: everything lies below one root, the folder of the program file. The
// user id part is a backslash and the user id once a login set one, else nothing. None of the
// folder operations touches the disk.

#include <string>

#include "win/Types.h"

class CUserFolders {
 public:
  // root = the program's folder; TRUE (FALSE only when no folder can be had).
  BOOL SetRootFromModule(HINSTANCE hInstance);
  void SetUserID(const std::string& userId) { m_strUserId = userId; }
  const std::string& GetUserID() const { return m_strUserId; }

  std::string GetRootFolder() const { return m_strRoot; }
  std::string GetSystemFolder() const { return m_strRoot + "\\System"; }
  std::string GetSystemPageFolder() const { return m_strRoot + "\\System\\Page"; }
  std::string GetSystemLayoutFolder() const { return m_strRoot + "\\System\\Layout"; }
  std::string GetConfigFolder() const { return m_strRoot + "\\Config"; }
  std::string GetUserRoot() const { return m_strRoot + "\\User"; }
  std::string GetUserFolder(BOOL bWithId) const {
    return bWithId ? GetUserRoot() + GetUserIdPart(TRUE) : GetUserRoot();
  }
  std::string GetDataFolder() const { return GetUserFolder(TRUE) + "\\Data"; }
  // With bSlash: a backslash and the id when the id is set; else the id itself.
  std::string GetUserIdPart(BOOL bSlash) const {
    return bSlash && !m_strUserId.empty() ? "\\" + m_strUserId : m_strUserId;
  }

 private:
  std::string m_strRoot;
  std::string m_strUserId;
};

// The program-wide folder object.
CUserFolders* GetUserFolders();
