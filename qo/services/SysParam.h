#pragma once
// The program-wide system parameters: default fonts, symbol-opening rules, home pages, keyboard
// mode, grid lines, data-update highlighting, default exchanges, per-account settings and the
// two colour lists. One instance for the whole program (GetSysParam), UI thread only.
//
// Kept in two files of the data folder: "SysParam.xml" (one element, one attribute per
// parameter) and "SysColor.xml" (the colour lists, one element per item). "UseMultiMarket"
// lives in the registry instead.
//
// The two files are one record: a save writes "SysColor.xml" first, then "SysParam.xml", both
// carrying the same "Generation" mark. A colour file whose mark is not its parameters file's was
// written by a save cut short; the load then takes the colour file of the last whole pair
// ("SysColor.xml.prev", kept by every save) or, without one, the default colours. Files without
// a mark pair with each other, as they always did.
//
// A colour list in memory is one text: the number of values, then the values, all separated by
// commas; every item (a symbol category of information kind 6, or a quote field of the title
// manager) has three values, one per colour style.

#include <string>
#include <vector>

#include "win/Types.h"

namespace pugi {
class xml_node;
}

class CSysParam {
 public:
  CSysParam();
  virtual ~CSysParam();
  CSysParam(const CSysParam&) = delete;
  CSysParam& operator=(const CSysParam&) = delete;

  // Every parameter back to its default; the data folder and both exchange lists stay.
  void SetDefaults();
  // Keeps the folder as the data folder and loads its "SysParam.xml".
  BOOL LoadFromFolder(const std::string& folder);
  // Loads the data folder's "SysParam.xml" again.
  BOOL Reload();
  // Reads a parameters file. On failure every parameter is at its default, except
  // SaveSettingByAcc and the exchange lists, which keep what they held before.
  BOOL Load(const std::string& path);
  // Rewrites the data folder's "SysColor.xml", then writes a parameters file, under a new mark.
  // When the colours cannot be written, the parameters keep pairing with the colours there.
  BOOL Save(const std::string& path);
  // Saves to the data folder and, when saved, tells every running instance to reload.
  BOOL SaveAndNotify();
  // Makes sure "SysColor.xml" is readable, creating it from the colour attributes of an older
  // "SysParam.xml" when it is missing. TRUE when the lists changed and should be saved.
  BOOL LoadColors();
  // Both lists from "SysColor.xml": 1 both read, 2 the file could be read for neither, 0
  // otherwise. A list that does not fit the current items is left as it was. A colour file that
  // does not pair with the parameters last read or saved is passed over (see above).
  int ReadColorFile();
  // Writes "SysColor.xml" from the lists; bConvert takes the lists as the older seven-value
  // attribute format. FALSE when the items are unknown or the file cannot be written. The file
  // carries the mark of the parameters last read or saved.
  BOOL WriteColorFile(BOOL bConvert);
  // Rewrites newFolder's "\Data\SysParam.xml" with every oldFolder replaced by newFolder.
  void RelocateUserFolder(const std::string& oldFolder, const std::string& newFolder);

  std::string GetDataFolder() const { return m_strDataFolder; }
  void SetDataFolder(const std::string& folder) { m_strDataFolder = folder; }

  // "UseMultiMarket" of the program's registry settings.
  int GetUseMultiMarket() const;
  void SetUseMultiMarket(int value);

  // 0 beep, 1 open the symbol with custom page 0, 2 with custom page 1.
  int GetInvalidIDType() const { return m_nInvalidIDType; }
  void SetInvalidIDType(int n) { m_nInvalidIDType = n; }
  int GetCustom0() const { return m_nCustom0; }
  void SetCustom0(int n) { m_nCustom0 = n; }
  int GetCustom1() const { return m_nCustom1; }
  void SetCustom1(int n) { m_nCustom1 = n; }
  std::string GetCustomPage0() const { return m_strCustomPage0; }
  void SetCustomPage0(const std::string& path) { m_strCustomPage0 = path; }
  std::string GetCustomPage1() const { return m_strCustomPage1; }
  void SetCustomPage1(const std::string& path) { m_strCustomPage1 = path; }

  int GetDefaultFont() const { return m_nDefaultFont; }
  void SetDefaultFont(int size) { m_nDefaultFont = size; }
  std::string GetTextFont() const { return m_strTextFont; }
  void SetTextFont(const std::string& face) { m_strTextFont = face; }
  std::string GetDigitFont() const { return m_strDigitFont; }
  void SetDigitFont(const std::string& face) { m_strDigitFont = face; }
  void GetFontFaces(std::string& textFace, std::string& digitFace) const;
  void SetFontFaces(const std::string& textFace, const std::string& digitFace);

  std::string GetSymbolColor() const { return m_strSymbolColor; }
  void SetSymbolColor(const std::string& text) { m_strSymbolColor = text; }
  std::string GetFieldColor() const { return m_strFieldColor; }
  void SetFieldColor(const std::string& text) { m_strFieldColor = text; }

  int GetAutoSavePage() const { return m_nAutoSavePage; }
  void SetAutoSavePage(int n) { m_nAutoSavePage = n; }
  int GetKeyBoardType() const { return m_nKeyBoardType; }
  void SetKeyBoardType(int n) { m_nKeyBoardType = n; }
  int GetRemRecentSymbol() const { return m_nRemRecentSymbol; }
  void SetRemRecentSymbol(int n) { m_nRemRecentSymbol = n; }
  int GetSingleTab() const { return m_nSingleTab; }
  void SetSingleTab(int n) { m_nSingleTab = n; }
  int GetSingleBigTab() const { return m_nSingleBigTab; }
  void SetSingleBigTab(int n) { m_nSingleBigTab = n; }
  int GetSingleFrameDockingInspect() const { return m_nSingleFrameDockingInspect; }
  void SetSingleFrameDockingInspect(int n) { m_nSingleFrameDockingInspect = n; }

  // 0: the exchanges the login grants; 1: the user's list.
  int GetDefExchMode() const { return m_nDefExchMode; }
  void SetDefExchMode(int n) { m_nDefExchMode = n; }
  void GetUserDefExch(std::vector<int>& exchanges) const { exchanges = m_arrUserDefExch; }
  void SetUserDefExch(const std::vector<int>& exchanges) { m_arrUserDefExch = exchanges; }
  void GetUserDefExchOrder(std::vector<int>& exchanges) const { exchanges = m_arrUserDefExchOrder; }
  void SetUserDefExchOrder(const std::vector<int>& exchanges) { m_arrUserDefExchOrder = exchanges; }

  // Home pages 0 to 2: type 0 built-in, 1 the page shown last, 2 the user's page; the user's
  // page as title, "@" and link.
  int GetHomePageType(int index) const;
  void SetHomePageType(int index, int type);
  std::string GetHomePageUrl(int index) const;
  void SetHomePageUrl(int index, const std::string& text);

  int GetLastPage() const { return m_nLastPage; }
  void SetLastPage(int n) { m_nLastPage = n; }
  int GetLastTVMode() const { return m_nLastTVMode; }
  void SetLastTVMode(int n) { m_nLastTVMode = n; }
  int GetUseLastPage() const { return m_nUseLastPage; }
  void SetUseLastPage(int n) { m_nUseLastPage = n; }
  int GetMiniWarningMsg() const { return m_nMiniWarningMsg; }
  void SetMiniWarningMsg(int n) { m_nMiniWarningMsg = n; }
  int GetSaveSettingByAcc() const { return m_nSaveSettingByAcc; }
  void SetSaveSettingByAcc(int n) { m_nSaveSettingByAcc = n; }
  int GetGridLineType() const { return m_nGridLineType; }
  void SetGridLineType(int n) { m_nGridLineType = n; }
  BOOL IsGridLineType1() const { return m_nGridLineType == 1; }
  int GetShowDataUpdateBkClr() const { return m_nShowDataUpdateBkClr; }
  void SetShowDataUpdateBkClr(int n) { m_nShowDataUpdateBkClr = n; }
  int GetNewsFont() const { return m_nNewsFont; }
  void SetNewsFont(int size) { m_nNewsFont = size; }
  BYTE GetShowTSEKData() const { return m_bShowTSEKData; }
  void SetShowTSEKData(BYTE b) { m_bShowTSEKData = b; }
  int GetAlertHistDlgShow() const { return m_nAlertHistDlgShow; }
  BOOL SetAlertHistDlgShowAndSave(BOOL bShow);
  BYTE IsShowSimQuote() const { return m_bShowSimQuote; }
  void SetShowSimQuote(BYTE b) { m_bShowSimQuote = b; }

 protected:
  // The ids of the current colour items. FALSE when there are none to know: the symbol
  // categories' table (information kind 6) is not there, or no title manager exists.
  virtual BOOL GetSymbolCategoryIDs(std::vector<int>& ids) const;
  virtual BOOL GetQuoteFieldIDs(std::vector<int>& ids) const;

 private:
  std::string ParamFilePath() const;
  std::string ColorFilePath() const;
  std::string ColorBackupPath() const;
  void KeepCommittedColorFile(const std::string& paramPath, std::string& keptMark) const;
  BOOL ReadParams(const pugi::xml_node& root);
  int ReadColorList(const pugi::xml_node& root, BOOL bSymbols, int nCCS);
  void TakeOldColorAttrs(const pugi::xml_node& param);

  std::string m_strDataFolder;
  // The "Generation" mark of the pair last read or saved; empty for files without one.
  std::string m_strGeneration;
  int m_nInvalidIDType = 1;
  int m_nCustom0 = 1;
  int m_nCustom1 = 1;
  std::string m_strCustomPage0;
  std::string m_strCustomPage1;
  int m_nDefaultFont = 0;
  std::string m_strTextFont;
  std::string m_strDigitFont;
  std::string m_strSymbolColor;
  std::string m_strFieldColor;
  int m_nAutoSavePage = 1;
  int m_nKeyBoardType = 0;
  int m_nRemRecentSymbol = 1;
  int m_nSingleTab = 1;
  int m_nSingleBigTab = 0;
  int m_nSingleFrameDockingInspect = 1;
  int m_nDefExchMode = 0;
  std::vector<int> m_arrUserDefExch;
  std::vector<int> m_arrUserDefExchOrder;
  int m_nHomePageType[3] = {};
  std::string m_strHomePageUrl[3];
  int m_nLastPage = 0;
  int m_nLastTVMode = 1;
  int m_nUseLastPage = 0;
  int m_nMiniWarningMsg = 0;
  int m_nSaveSettingByAcc = 0;
  int m_nGridLineType = 0;
  int m_nShowDataUpdateBkClr = 0;
  int m_nNewsFont = 0;
  BYTE m_bShowTSEKData = 0;
  int m_nAlertHistDlgShow = 0;
  BYTE m_bShowSimQuote = 1;
};

CSysParam* GetSysParam();
