#pragma once
// The system parameters ("SysParam.xml" of their data folder). One instance program-wide.
//
// So far it keeps its data folder and answers empty font faces: reading and writing the file
// are not built yet.

#include <string>

#include "win/Types.h"

class CSysParam {
 public:
  // Keeps the folder as the data folder and loads its "SysParam.xml". Not read yet: FALSE.
  BOOL LoadFromFolder(const std::string& folder);
  const std::string& GetDataFolder() const { return m_strDataFolder; }
  void SetDataFolder(const std::string& folder) { m_strDataFolder = folder; }
  // The text and digit font faces the user chose; empty when none.
  void GetFontFaces(std::string& textFace, std::string& digitFace) const;
  // "FieldColor" and "SymbolColor": the user's colour lists as number-list texts (three numbers
  // per quote field or symbol category, one per colour style); empty when none.
  const std::string& GetFieldColor() const { return m_strFieldColor; }
  void SetFieldColor(const std::string& text) { m_strFieldColor = text; }
  const std::string& GetSymbolColor() const { return m_strSymbolColor; }
  void SetSymbolColor(const std::string& text) { m_strSymbolColor = text; }

  // "UseLastPage": reopen the last pages at start; "KeyBoardType": 0 or 1, the key layout of
  // typed codes and accelerators.
  int GetUseLastPage() const { return m_nUseLastPage; }
  void SetUseLastPage(int n) { m_nUseLastPage = n; }
  int GetKeyBoardType() const { return m_nKeyBoardType; }
  void SetKeyBoardType(int n) { m_nKeyBoardType = n; }
  // "AutoSavePage": changed pages are saved without asking; "SingleBigTab": the ShowTab of a new
  // page document.
  int GetAutoSavePage() const { return m_nAutoSavePage; }
  void SetAutoSavePage(int n) { m_nAutoSavePage = n; }
  int GetSingleBigTab() const { return m_nSingleBigTab; }
  void SetSingleBigTab(int n) { m_nSingleBigTab = n; }

  // Back to the defaults (the data folder and the per-user flag stay).
  void SetDefaults();
  // Reads "SysParam.xml" of the data folder again.
  BOOL Reload() { return LoadFromFolder(m_strDataFolder); }
  // Non-zero when the stored colour and parameter files were of an older format that the load
  // took over. The files are not read yet, so nothing is ever taken over (0).
  int UpgradeOldFiles() { return 0; }
  // Writes "SysParam.xml" and, when written, tells the login service. Writing is not built yet:
  // FALSE, and nobody is told.
  BOOL SaveAndNotify() { return FALSE; }
  // Parameters kept per user (in the user's data folder) rather than per installation.
  int GetPerUser() const { return m_nPerUser; }
  void SetPerUser(int n) { m_nPerUser = n; }
  // "UseUserDefExch": 1 when the user's own default exchanges replace the login service's;
  // "UserDefExch": those exchanges as a list text.
  int GetUseUserDefExch() const { return m_nUseUserDefExch; }
  void SetUseUserDefExch(int n) { m_nUseUserDefExch = n; }
  const std::string& GetUserDefExch() const { return m_strUserDefExch; }
  void SetUserDefExch(const std::string& text) { m_strUserDefExch = text; }

 private:
  int m_nUseLastPage = 0;
  int m_nKeyBoardType = 0;
  int m_nAutoSavePage = 0;
  int m_nSingleBigTab = 0;
  int m_nPerUser = 0;
  int m_nUseUserDefExch = 0;
  std::string m_strUserDefExch;
  std::string m_strDataFolder;
  std::string m_strTextFont;
  std::string m_strDigitFont;
  std::string m_strFieldColor;
  std::string m_strSymbolColor;
};

CSysParam* GetSysParam();
