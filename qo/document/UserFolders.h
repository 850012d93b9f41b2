#pragma once
// The program's folders: everything lies below one root, the folder of the program file. The
// user id part is a backslash and the user id once a login set one, else nothing. None of the
// folder operations touches the disk.
//
// The user id comes from outside (the login answer): in folder paths it is always one plain
// folder name. Characters that would reach another folder (\ / : and the other characters no
// file name may hold, control characters, a leading dot) and '%' itself are written as %XX, so
// that two different ids never share a folder and no id climbs out of root\User.

#include <string>

#include "win/Types.h"

class CColorScheme;
class CXmlDoc;

class CUserFolders {
 public:
  // Empty root and id; restarts the numbering of temporary file names.
  CUserFolders();

  // root = the program's folder; TRUE (FALSE only when no folder can be had).
  BOOL SetRootFromModule(HINSTANCE hInstance);
  // An empty id: the folders shared by every user directly under root\User.
  void SetUserID(const std::string& userId);
  // The id as the login gave it.
  const std::string& GetUserID() const { return m_strUserId; }

  std::string GetRootFolder() const { return m_strRoot; }
  std::string GetSystemFolder() const { return m_strRoot + "\\System"; }
  std::string GetSystemPageFolder() const { return m_strRoot + "\\System\\Page"; }
  std::string GetSystemLayoutFolder() const { return m_strRoot + "\\System\\Layout"; }
  std::string GetWebTemplateFolder() const { return GetSystemFolder() + "\\WebTemplate"; }
  std::string GetConfigFolder() const { return m_strRoot + "\\Config"; }
  std::string GetUserRoot() const { return m_strRoot + m_strUserPart; }
  // With bWithId: root\User plus the id part; without: root\User.
  std::string GetUserFolder(BOOL bWithId) const {
    return bWithId ? GetUserRoot() + GetUserIdPart(TRUE) : GetUserRoot();
  }
  std::string GetPageFolder() const { return GetUserFolder(TRUE) + "\\Page"; }
  std::string GetLayoutFolder() const { return GetUserFolder(TRUE) + "\\Layout"; }
  std::string GetFavoriteFolder() const { return GetUserFolder(TRUE) + "\\Favorite"; }
  std::string GetRecentFolder() const { return GetUserFolder(TRUE) + "\\Recent"; }
  std::string GetDataFolder() const { return GetUserFolder(TRUE) + m_strDataPart; }
  std::string GetDslFolder() const { return GetDataFolder() + "\\Dsl"; }
  // "\User<id part>\Data\minimode.xml", relative to the root folder.
  std::string GetMiniModeFile() const {
    return m_strUserPart + GetUserIdPart(TRUE) + m_strDataPart + m_strMiniModePart;
  }
  // The pane default settings and the match report settings of the user.
  std::string GetDefXmlPath() const { return GetDataFolder() + "\\def.xml"; }
  std::string GetMatchReportXmlPath() const { return GetDataFolder() + "\\MatchReport.xml"; }

  // The default pane settings (g_DefaultPaneRecord) from the folder's "\def.xml": the
  // settings of pane types 1 to 16 the file holds; the built-in ones when there is no file or it
  // does not load; unchanged when its content is refused. FALSE only when the file's root
  // cannot be read.
  BOOL LoadDefXml(const std::string& folder);
  // Writes g_DefaultPaneRecord anew to the folder's "\def.xml" (root "Page") and tells the login
  // service. A file failure is reported with the file's error text, any other with error 35061;
  // 0 then.
  BOOL SaveDefXml(const std::string& folder);

  // With bSlash: a backslash and the id's folder name when an id is set; else the folder name
  // alone (empty without an id).
  std::string GetUserIdPart(BOOL bSlash) const;

  // "<config folder><n>.TMP" with n counting from 0 (root\Config0.TMP, root\Config1.TMP, ...);
  // empty when there is no config folder text.
  std::string MakeTempFileName();

  // The program XML file: root, a backslash and the upper-cased base name of the program file
  // (up to its first full stop; "QO" in any case becomes "QOZ") with ".XML".
  std::string GetProgramXmlPath() const;
  // The name part of GetProgramXmlPath for a program file name ("qo.exe" -> "QOZ.XML").
  static std::string ProgramXmlName(const std::string& programFileName);

  // The id as one folder name (see the top of this file).
  static std::string FolderNameOf(const std::string& userId);

 private:
  std::string m_strRoot;
  std::string m_strUserId;
  std::string m_strUserPart = "\\User";
  std::string m_strDataPart = "\\Data";
  std::string m_strMiniModePart = "\\minimode.xml";
  std::string m_strIdFolder;  // FolderNameOf(m_strUserId)
};

// The program-wide folder object.
CUserFolders* GetUserFolders();

// Loads the XML file into doc when it exists. A file that exists but does not load is deleted, so
// that later reads go straight to the embedded copy. FALSE when it is missing or did not load.
BOOL LoadXmlFile(CXmlDoc& doc, const std::string& path);
// The built-in colour styles (XML resource 141) into the scheme; FALSE for no scheme.
BOOL LoadColorSetsFor(CColorScheme* pScheme);
