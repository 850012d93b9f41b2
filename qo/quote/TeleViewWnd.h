#pragma once
// The fixed pages of the page document that show pushed pages of the data service:
// CTextViewWnd (registered for data notices, owns the page key, the views' life cycle),
// CFixViewWnd (the fixed pages: the page key's subscription and its text; its HTML pages are
// not available and their place says so) and CTeleViewWnd (fixed view 3): the numbered Hong
// Kong text pages in a character grid with an entry box for the page number.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ChildViewWnd.h"
#include "qo/news/TelePageRules.h"
#include "win/Controls.h"
#include "win/Gdi.h"

class CDC;
class CStockKey;
class CTelePageKey;
class CTextGridWnd;

class CTextViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CTextViewWnd)

 public:
  CTextViewWnd();
  ~CTextViewWnd() override;

  virtual BOOL CreateView() { return TRUE; }
  virtual void DestroyView() {}
  virtual BOOL RefreshView() { return TRUE; }
  virtual BOOL StartData() { return TRUE; }
  // Unsubscribes and deletes the page key.
  virtual void StopData();
  virtual void ClearData() {}
  virtual BOOL ReloadView() { return TRUE; }
  virtual void PaintView(CDC* pDC) {}

  const std::string& GetPageCode() const { return m_strPageCode; }
  CStockKey* GetPageKey() const { return m_pPageKey.get(); }
  // The refresh key (F5) stays enabled over a pushed page.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  COLORREF SlotColor(int nSlot);

  std::unique_ptr<CStockKey> m_pPageKey;  // null while no page is subscribed
  std::string m_strPageCode;
};

class CFixViewWnd : public CTextViewWnd {
  DECLARE_DYNCREATE(CFixViewWnd)

 public:
  CFixViewWnd();
  ~CFixViewWnd() override;
  // Makes its HTML control (for now a text saying the HTML pages are not available).
  BOOL CreateView() override;
  void DestroyView() override;
  // A page key for the page code from the stock manager, its page's attributes and its
  // subscription; FALSE (no key) when the engine has no such page.
  BOOL StartData() override;
  void StopData() override;
  // The layout, the subscription when there is none, and the whole page shown.
  BOOL ReloadView() override;
  virtual void EndModal() {}
  virtual BOOL LayoutView();
  virtual void OnPageNotify(int nType, const void* pRecord) {}
  virtual void SetPageText(const char* pData, int nLength, int nFlag) {}

  CWnd* GetHtmlControl() { return m_html.GetSafeHwnd() ? &m_html : nullptr; }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

  // The page key's fixed page as the notices reach it.
  std::unique_ptr<CTelePageKey> m_pPage;
  int m_nPageNumber = 0;
  int m_nPageColumns = 0;
  int m_nPageRows = 0;
  int m_nPageSize = 0;
  BOOL m_bTextPage = FALSE;
  std::string m_strHtml;
  CStatic m_html;
};

class CTeleViewWnd : public CFixViewWnd {
  DECLARE_DYNCREATE(CTeleViewWnd)

 public:
  static constexpr UINT kLabelId = 6502;
  static constexpr UINT kEntryId = 6503;
  static constexpr UINT kGridId = 6504;
  static constexpr int kGridRows = 23;
  static constexpr int kGridColumns = 80;
  static constexpr int kGroupType = 7;

  CTeleViewWnd();
  ~CTeleViewWnd() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL CreateView() override;
  void DestroyView() override;
  BOOL RefreshView() override;
  BOOL ReloadView() override;
  void PaintView(CDC* pDC) override;
  BOOL LayoutView() override;
  void SetPageText(const char* pData, int nLength, int nFlag) override;
  void OnPageNotify(int nType, const void* pRecord) override;

  // The page groups from the engine; FALSE when a call failed (the complete groups stay).
  BOOL LoadGroups();
  void FreeGroups() { m_groups.clear(); }
  // The typed code: an unknown one is refused with message 37005.
  BOOL GoToPage(const std::string& text);
  void FocusPageEdit();
  void OnPageEnter();

  int GetTeleMode() const { return m_nTeleMode; }
  int GetPageNumber() const { return m_nPageNumber; }
  // The room the grid and the entry row need.
  CSize GetNeededSize() const { return CSize(m_nNeededWidth, m_nNeededHeight); }
  CTextGridWnd* GetGrid() const { return m_pGrid.get(); }
  CEdit& GetPageEdit() { return m_edit; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // Data notices: a change of the page groups reloads them; the rest are the page's.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  // The bars show when the grid and the entry do not fit, and move them.
  void OnSize(UINT nType, int cx, int cy) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  // Moves the page by the bar's code (nThumb: the thumb's place); nPage is the step of a page.
  void ScrollPage(int nBar, UINT nSBCode, int nThumb, int nPage);
  void CalcNeededSize();
  void LayoutControls();
  void ShowTeleMode(int nMode);

  int m_nNeededWidth = 0;
  int m_nNeededHeight = 0;
  int m_nLabelCharWidth = 0;
  int m_nLabelHeight = 0;
  int m_nTeleMode = 1;
  std::string m_strMarket = kTeleMarketSuffix;
  int m_nGroupType = kGroupType;
  std::vector<std::unique_ptr<CTeleGroupNode>> m_groups;
  CStatic m_label;
  CEdit m_edit;
  BOOL m_bHScroll = FALSE;
  BOOL m_bVScroll = FALSE;
  std::unique_ptr<CTextGridWnd> m_pGrid;
};
