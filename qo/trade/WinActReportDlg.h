#pragma once
// CWinActReportDlg (template 26250): the account-notice dialog. With the notice style of the
// act-report settings, every pushed order or deal report the frame manager lets through becomes a
// card here (AddNotice), newest first, in a one-column grid: the filter buttons show all cards,
// the order reports or the deals (with their counts), a card's close icon takes it away (it stays
// in the full list until the next filter click purges it), the delete-all button empties the
// list after a confirmation, the menu button switches the two notice kinds on and off, and a
// click elsewhere on a card asks the owner (message 1481, lParam the notice) to bring its order
// forward. One modeless dialog for the whole program, owned by the frame manager; closing only
// hides it. UI thread only.
//
// New cards appear with the refresh timer (101, 100 ms): a burst of notices costs one refresh.

#include <memory>
#include <string>
#include <vector>

#include "qo/trade/ActReportMenuButton.h"
#include "qo/trade/ActReportNotice.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Gdi.h"

class ActReportControl;

class CWinActReportDlg : public CDialog {
 public:
  static constexpr UINT IDD = 26250;
  // Controls of the template.
  enum : int {
    kBtnAll = 1101,
    kBtnOrders = 1102,
    kBtnDeals = 1103,
    kBtnMenu = 1104,
    kBtnDeleteAll = 1105,
    kPlaceholder = 650,
    kGridId = 6947,
  };
  // The notice menu's items (also their texts' string ids).
  enum : UINT { kMenuOrders = 64653, kMenuDeals = 64654 };
  // To the owner: wParam 1, lParam the clicked notice (FindNotice tells whether it still exists).
  static constexpr UINT kOpenNoticeMessage = 1481;
  static constexpr UINT_PTR kRefreshTimer = 101;
  static constexpr UINT kRefreshPeriod = 100;
  static constexpr int kCardHeight = 130;  // at 96 dots per inch
  static constexpr int kMinHeight = 235;

  CWinActReportDlg();
  ~CWinActReportDlg() override;

  // ---- What the frame manager calls ----
  // A card for the report: the order copied, the texts (title, second, third, time). 0.
  int AddNotice(const COrder& order, const std::string& title, const std::string& text2,
                const std::string& text3, const std::string& time);
  // Every card freed, and the view refreshed.
  void ClearAll();
  // The dialog's font becomes a copy of the font with weight 700 (its controls get it when the
  // dialog is initialised).
  void SetBoldFont(CFont* pFont);
  // The frame manager placed the dialog once.
  BYTE m_bPlaced = 0;
  // The notice a message 1481 names when it is still in the list; null otherwise (a notice freed
  // by delete-all between the post and its handling).
  const ActReportNotice* FindNotice(LPARAM lParam) const;

  // ---- The cards ----
  // all: frees every notice; otherwise purges the closed ones. The view list follows the filter.
  void ResetData(BOOL bAll);
  // The grid's rows from the view list, the column fitted, the filter captions counted.
  virtual void RefreshView();
  // The notice menu's switch of one kind (0 order reports, 1 deals), into the login record and
  // the registry.
  void ToggleNoticeKind(int nKind);
  // n pixels at 96 dots per inch on this screen.
  static int ScaleByDpi(int n);

  // ---- Reading it (the grid's cells, the frame manager, tests) ----
  int GetNoticeCount() const { return static_cast<int>(m_arrNotices.size()); }
  const ActReportNotice* GetNotice(int nIndex) const;
  int GetViewCount() const { return static_cast<int>(m_arrView.size()); }
  ActReportNotice* GetViewNotice(int nIndex) const;
  int GetFilter() const { return m_nFilter; }
  BOOL IsDirty() const { return m_bDirty; }
  ActReportControl* GetGrid() const { return m_pGrid.get(); }
  ActReportMenuButton& GetMenuButton() { return m_btnMenu; }
  // The icon of the table's entry; 0 outside the table.
  UINT GetIconId(int nIndex) const;
  CFont* GetDialogFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }

  // ---- Handlers (public for the owner's and tests' messages) ----
  // A click on the grid at the row's index and the point (grid client coordinates).
  void OnCardClick(int nRow, CPoint point);
  void OnFilterButton(int nFilter);
  void OnDeleteAll();
  void OnMenuButton();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Closing (the close box, Escape) only hides it: the cards stay.
  void OnCancel() override;
  void OnOK() override {}

 private:
  void CreateTemplateControls();
  void SetupButtons();
  void SetupGrid();
  void PlaceFilterButtons();
  // The grid from 5 pixels below the filter buttons to 10 pixels above the client bottom.
  void PlaceGrid();
  void FitColumn();
  void UpdateFilterCaptions();
  // The sizing rectangle of WM_SIZING kept at least kMinHeight high.
  void KeepMinHeight(UINT nEdge, RECT* pRect) const;

  CXTButton m_btnAll;
  CXTButton m_btnOrders;
  CXTButton m_btnDeals;
  ActReportMenuButton m_btnMenu;
  CXTButton m_btnDeleteAll;
  CStatic m_placeholder;
  std::unique_ptr<ActReportControl> m_pGrid;
  std::vector<std::unique_ptr<ActReportNotice>> m_arrNotices;  // newest first
  std::vector<ActReportNotice*> m_arrView;                     // the shown ones, same order
  BOOL m_bInitialized = FALSE;
  int m_nFilter = 0;  // 0 all, 1 order reports, 2 deals
  BOOL m_bDirty = FALSE;
  CFont m_font;
  std::vector<UINT> m_arrIcons;  // icon ids of the resource library (no icon handles here)
};
