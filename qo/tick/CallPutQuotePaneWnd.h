#pragma once
// The option board's call and put quote panes: small tick panes of one child each, the quote
// table of the contract the board selects (message 1537). They keep settings of their own that
// no page stores, take the board's font and its pane record, and hand commands and the symbol
// to the main frame as the tick pane does. The board creates them by class name and reaches them
// through IOptionQuotePane (qo/optionboard/OptionQuotePane.h).

#include <string>

#include "qo/optionboard/OptionQuotePane.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/tick/TickQuoteWnd.h"

// The quote table of a quote pane: the tick quote table without hover marks; over a value cell
// the trade pane's cursor when the trade pane takes that field, else the arrow.
class CCallReportTickQuoteWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CCallReportTickQuoteWnd)

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override {}
};

class CPutReportTickQuoteWnd : public CCallReportTickQuoteWnd {
  DECLARE_DYNCREATE(CPutReportTickQuoteWnd)
};

// What the two panes share; each names its quote table's class.
class COptionQuotePaneWnd : public CTickPaneWnd, public IOptionQuotePane {
 public:
  static constexpr int kQuoteClass = 1;
  static constexpr UINT kFrameCommandFirst = 3501;
  static constexpr UINT kFrameCommandLast = 4000;
  static constexpr UINT kFrameCommandFirst2 = 6729;
  static constexpr UINT kFrameCommandLast2 = 6730;

  COptionQuotePaneWnd();
  ~COptionQuotePaneWnd() override;

  // ---- IOptionQuotePane ----
  void SetFonts(int nSize, const std::string& textFace, const std::string& digitFace) override;
  void RefreshSettings() override { SetNeedUpdate(); }

  int GetFontSize() const { return m_FontSize; }

  // ---- Tick pane operations ----
  // The board's own record: the pane has none of its own.
  CPaneRecord* GetPaneRecord() const override;
  // The settings refresh: the fixed settings first, then the tick pane's refresh on them.
  void SetNeedUpdate() override;
  int GetPageSplitInfo() const override { return 0; }
  CTickModeData* GetTickModeData() const override { return &m_ModeData; }
  void NotifyPageChanged(int nReason) override { (void)nReason; }
  CRuntimeClass* GetChildClass(int nClassIndex) override;
  BOOL CreateChildren() override;
  // No benchmark: the current list is emptied.
  BOOL UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey, BOOL bReload) override;

 protected:
  virtual CRuntimeClass* GetQuoteClass() const = 0;
  // Layout 1 with the quote table alone, no tabs, indicator or benchmark, the board's font.
  void InitSettings();
  void ApplyFonts();
  // The symbol part of the title for the settings' page type; empty without settings.
  CRect SymbolArea() const;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The board deletes the pane itself.
  void PostNcDestroy() override {}
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // With a symbol, the settings' symbol id into the main frame's symbol box.
  BOOL PutSymbolToFrame();

  mutable CTickModeData m_ModeData;
  int m_FontSize = 0;
  std::string m_TextFace;
  std::string m_DigitFace;
};

class CCallQuotePaneWnd : public COptionQuotePaneWnd {
  DECLARE_DYNCREATE(CCallQuotePaneWnd)

 protected:
  CRuntimeClass* GetQuoteClass() const override { return RUNTIME_CLASS(CCallReportTickQuoteWnd); }
};

class CPutQuotePaneWnd : public COptionQuotePaneWnd {
  DECLARE_DYNCREATE(CPutQuotePaneWnd)

 protected:
  CRuntimeClass* GetQuoteClass() const override { return RUNTIME_CLASS(CPutReportTickQuoteWnd); }
};
