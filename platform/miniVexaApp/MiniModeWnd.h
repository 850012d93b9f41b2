#pragma once
// The mini-mode window: a small always-on-top window of the mini mode's symbols. A double click
// on a symbol (or Enter) asks the main frame it follows to show that symbol's mini quote window
// beside it; closing it (its close box, Escape) leaves mini mode as the mini-mode hot key does.

#include <memory>
#include <string>
#include <vector>

#include "miniVexaApp/MiniVexa.h"
#include "win/Types.h"
#include "win/Geometry.h"

class CMiniModeDlg;

namespace minivexa {

// The list the window shows when the hot key file names none: the indices and the largest
// listed stocks, as an explicit id list ("5," and the ids).
extern const char kDefaultListText[];

// The ids of an explicit id list text ("5,id,id,..."); empty for another list type or text.
std::vector<std::string> ParseListText(const std::string& text);

// The mini mode's list from the hot key file (<MiniMode><List>5,...</List></MiniMode>), or the
// default list when the file names no usable one.
std::string ReadListText(const char* pszFile);

// The show request for a symbol picked in a window at the given screen rectangle: the mini quote
// window goes to the window's right (the frame manager moves it when the screen ends there),
// opaque and without fading.
MiniQuoteRequest MakeShowRequest(const std::string& symbol, const CRect& window);

}  // namespace minivexa

class CMiniModeWnd : public IMiniVexaWnd {
 public:
  explicit CMiniModeWnd(const MiniVexaRecord& record);
  ~CMiniModeWnd() override;

  // Makes the window (hidden); FALSE when it cannot be made.
  BOOL Create();

  HWND GetWindow() override;
  void Show(int nShow) override;
  void Close() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void Restore(int nFlag) override;
  BOOL IsHidden() override;
  HWND GetFrameWindow() override;
  void Rebind(const MiniVexaRecord* pRecord) override;
  int NeedsAlertPlacement() override;
  void ResetPlacement(int nValue) override;
  void SetQuoteAlpha(int nAlpha, int nReserved) override;
  void SetQuoteFadeStep(int nStep) override;
  void SetQuoteHover(BOOL bOver) override;
  const MiniListSettings* GetListSettings() override;

  // What the window does for its dialog.
  // The symbol of the list's row picked: its show request to the followed main frame.
  void RequestQuote(const std::string& symbol);
  // The window moved: the windows beside it are to be placed again.
  void OnMoved() { m_nPlaceAgain = 1; }
  // Back to the normal mode: the frame manager's mini-mode hot key, as the key would.
  void LeaveMiniMode();

  const std::vector<std::string>& GetSymbols() const { return m_symbols; }
  int GetQuoteAlpha() const { return m_nQuoteAlpha; }
  int GetQuoteFadeStep() const { return m_nQuoteFadeStep; }
  BOOL IsQuoteHover() const { return m_bQuoteHover; }

 private:
  HWND m_hFrameMgr;
  HWND m_hFrame;
  std::string m_strHotkeyFile;
  std::string m_strTitle;
  MiniListSettings m_list;
  std::vector<std::string> m_symbols;
  std::unique_ptr<CMiniModeDlg> m_pDlg;
  int m_nPlaceAgain = 1;
  int m_nQuoteAlpha = 255;
  int m_nQuoteFadeStep = 0;
  BOOL m_bQuoteHover = FALSE;
};
