#pragma once
// The news panel of an analysis chart window: a plain child window holding the chart symbol's
// news list and a flat scroll bar at its right edge. The chart window drives it: it sets the
// query when the symbol or the loaded date range changes and forwards data notices, keys, font
// and colour changes, clears and printing. The panel owns the list and both news lists.

#include <memory>
#include <string>

#include "win/Wnd.h"

class CDC;
class CFlatScrollbar;
class CStockKey;
class CTANewsListWnd;
class CColorScheme;

class CTANewsWnd : public CWnd {
  DECLARE_DYNAMIC(CTANewsWnd)

 public:
  static constexpr UINT kScrollBarId = 9091;
  static constexpr UINT kListId = 9093;
  static constexpr int kScrollBarWidth = 16;

  CTANewsWnd();
  // Takes a list of a derived class (tests feed their own news sources through it).
  explicit CTANewsWnd(std::unique_ptr<CTANewsListWnd> pList);
  ~CTANewsWnd() override;

  // Stores the query, drops both news lists and queries again; true when a list was replaced.
  bool SetQuery(const char* symbolId, const char* dateText, int dayCount, int mode);
  // An engine data notice (type and text); non-zero when the list changed.
  int OnDataNotify(int nType, const char* text);
  // Low byte 1 when handled (Enter, Up, Down), 0 otherwise.
  int OnKeyDown(int nKey, int nRepeat, int nFlags);
  void Clear();
  void OnFontChanged();
  void OnColorChanged();
  // Paints list (and scroll bar when shown) into the DC, positions scaled by nScale.
  void Print(CDC* pDC, int nScale);

  void RecalcLayout();
  void Layout(int cx, int cy);
  bool NeedsScrollBar(int cx, int cy);
  // -1 (and 0 for the page) leaves that part of the scroll information alone.
  void UpdateScrollBar(int nMin, int nMax, int nPos, int nPage);
  // The chart window's stock key; null when the parent is not a chart window.
  CStockKey* GetStockKey();
  // The colour table of the owning frame (or the one set for tests); may be null.
  CColorScheme* GetColorTable() const;
  void SetColorTable(CColorScheme* pScheme) { m_pColorScheme = pScheme; }

  CTANewsListWnd* GetList() const { return m_pList.get(); }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  const std::string& GetQuerySymbol() const { return m_strSymbol; }
  const std::string& GetQueryDate() const { return m_strDate; }
  int GetQueryDayCount() const { return m_nDayCount; }
  int GetQueryMode() const { return m_nMode; }

  // ---- Handlers ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  // Scroll bar after a key or scroll: range of the rows, first row, rows that fit.
  void SyncScrollBar();
  int FrameColorStyle() const;

  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  std::unique_ptr<CTANewsListWnd> m_pList;
  std::string m_strDate;
  std::string m_strSymbol;
  int m_nDayCount = 0;
  int m_nMode = -1;
  CColorScheme* m_pColorScheme = nullptr;  // not owned
};
