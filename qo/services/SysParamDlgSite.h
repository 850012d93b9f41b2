#pragma once
// What the system-parameter and colour dialogs need of the layers above this one: the font
// cache, the page chooser, the main frame's pages, the recent symbols, the colour scheme, the
// alert manager and the frame manager's refreshes. The main frame that opens the dialogs implements it.

#include <string>
#include <vector>

#include "win/Types.h"

class CQoAlertMgr;
class CWnd;
class IColorScheme;

class ISysParamDlgSite {
 public:
  // ---- Fonts ----
  // The face names of the font cache's face table, in its order.
  virtual std::vector<std::string> GetFontFaces() = 0;
  // The font cache's text and digit faces (an empty face leaves that one as it is).
  virtual void SetCacheFaces(const std::string& textFace, const std::string& digitFace) = 0;

  // ---- Mini-mode hot keys (index 0 mini mode, 1 hidden mode) as virtual-key codes ----
  virtual int GetHotkey(int nIndex) = 0;
  // Sets and saves the key at once.
  virtual void SetMiniModeHotkey(int nIndex, int nKey) = 0;

  // ---- Pages ----
  // The page chooser; FALSE when cancelled. path holds the chosen page file.
  virtual BOOL ChoosePageFile(CWnd* pOwner, std::string& path) = 0;
  // FALSE when there is no main frame to ask.
  virtual BOOL HasMainFrame() = 0;
  // The default page of home page nIndex (0 to 2); FALSE when the frame has none.
  virtual BOOL GetDefaultHomePage(int nIndex, std::string& title, std::string& link) = 0;
  // The page shown now; FALSE with the reason in error when it cannot be a home page.
  virtual BOOL GetActivePageLink(std::string& link, std::string& title, std::string& error) = 0;
  // The user folder follows a change of "SaveSettingByAcc" (after the save).
  virtual void MoveUserFolder(BOOL bByAccount) = 0;

  // ---- Other services ----
  virtual void ClearRecentSymbols() = 0;
  virtual void OpenHelp() = 0;
  // The frame's colour scheme; null without one.
  virtual IColorScheme* GetColorScheme() = 0;
  // Every frame's colour scheme takes a copy of the new symbol or field colour values (three per
  // row, in row order), and the frame manager's windows draw with them.
  virtual void ApplyColors(BOOL bFields, const std::vector<int>& values) = 0;
  // The program's alert manager, told the alert-history setting; null without one.
  virtual CQoAlertMgr* GetAlertManager() = 0;

 protected:
  ~ISysParamDlgSite() = default;
};
