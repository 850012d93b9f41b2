#pragma once
// The navigator's tree sources: each fills the navigator's one tree with its own top level and
// answers the tree's events while its tab is current. Sources are owned by the navigator window
// and numbered by their place in its array (0 symbols, 1 lists, 2 indicators, 3 favourites,
// 4 help contents).

#include <string>

#include "toolkit/TreeCtrl.h"
#include "win/Wnd.h"

class CTabCtrl;
class CToolTipCtrl;
class CVexaHelpTreeCtrl;

// What a source hears of an event: the tree, the navigator's owner window (the main frame),
// the tree's notice (null for data-hub notices) and where the answer goes.
struct VexaHelpEvent {
  CVexaHelpTreeCtrl* pTree = nullptr;
  CWnd* pOwner = nullptr;
  NMTREEVIEW* pNotify = nullptr;
  LRESULT* pResult = nullptr;
};

class CVexaHelpSource {
 public:
  // Source ids (array index of the navigator's sources).
  static constexpr int kSymbolSource = 0;
  static constexpr int kListSource = 1;
  static constexpr int kIndicatorSource = 2;
  static constexpr int kFavoriteSource = 3;
  static constexpr int kHelpSource = 4;
  static constexpr int kSourceCount = 5;

  CVexaHelpSource(UINT nTabTextId, int nTabImage, UINT nTipId)
      : m_nTabTextId(nTabTextId), m_nTabImage(nTabImage), m_nTipId(nTipId) {}
  virtual ~CVexaHelpSource() = default;
  CVexaHelpSource(const CVexaHelpSource&) = delete;
  CVexaHelpSource& operator=(const CVexaHelpSource&) = delete;

  virtual void AttachTree(CVexaHelpTreeCtrl* pTree) { (void)pTree; }
  // A text-only tab at that index; 0 without a tab strip.
  virtual int AddTab(CTabCtrl* pTab, int nIndex);
  // The tab's tooltip over its rectangle (tool id = the tooltip's string id).
  virtual int AddTabTip(CWnd* pWnd, CToolTipCtrl* pTip, int nIndex);
  virtual int Fill(CVexaHelpTreeCtrl* pTree) = 0;
  virtual int OnSelChanged(VexaHelpEvent& e) { (void)e; return 1; }
  virtual int OnSelChanging(VexaHelpEvent& e) { (void)e; return 1; }
  virtual int OnItemExpanding(VexaHelpEvent& e) { (void)e; return 1; }
  virtual int OnItemExpanded(VexaHelpEvent& e) { (void)e; return 1; }
  virtual int OnClick(VexaHelpEvent& e) { (void)e; return 1; }
  virtual int OnRClick(VexaHelpEvent& e) { (void)e; return 1; }
  virtual int OnDataNotify(VexaHelpEvent& e, WPARAM wParam, LPARAM lParam) {
    (void)e, (void)wParam, (void)lParam;
    return 1;
  }
  virtual int OnAppNotify(VexaHelpEvent& e, WPARAM wParam, LPARAM lParam) {
    (void)e, (void)wParam, (void)lParam;
    return 1;
  }
  virtual bool SetParam(int nType, const std::string& text) {
    (void)nType, (void)text;
    return true;
  }
  virtual void RemoveTabTip(CWnd* pWnd, CToolTipCtrl* pTip);
  virtual void Reset() {}

  UINT GetTabTextId() const { return m_nTabTextId; }

 private:
  UINT m_nTabTextId;
  int m_nTabImage;
  UINT m_nTipId;
};
