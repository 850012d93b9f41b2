#pragma once
// CMiniQuoteSearchWnd: the one-line head of the mini quote strip. It shows the strip's current
// symbol as a row of quote fields (name with its market badge, last price with its trading-state
// mark, change with its triangle, change in percent, volume with its unit). It keeps no symbol
// and no settings: key, settings and colours are the parent strip's, and under any other parent
// it draws nothing. The badge's market text is its tool tip.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Wnd.h"

class CColorScheme;
class CDC;
class CFont;
class CStockKey;
class CTickModeData;

class CMiniQuoteSearchWnd : public CWnd {
  DECLARE_DYNCREATE(CMiniQuoteSearchWnd)

 public:
  static constexpr int kNameField = 2;
  static constexpr UINT kBadgeToolId = 1;

  CMiniQuoteSearchWnd();
  ~CMiniQuoteSearchWnd() override;

  // The parent strip's settings; null under another parent.
  virtual CTickModeData* GetModeData();
  // Repaints when shown and the notice (types 1 to 6) concerns the shown symbol.
  virtual void OnDataNotify(int nType, const void* pRecord, int bCurrent);
  // The value and display text of one field of the current symbol; the empty marker and an
  // empty text without a key.
  virtual int GetFieldText(int nCode, std::string& text);

  // The strip's symbol changed: the box always draws the strip's key.
  void SetSymbolText(const std::string& id);
  void SetHiddenFields(const std::vector<unsigned>& codes) { m_hiddenFields = codes; }
  const std::vector<unsigned>& GetHiddenFields() const { return m_hiddenFields; }
  CStockKey* GetStockKey();
  CColorScheme* GetColorTable();
  // Where the name last drew its badge (the tool tip's area); empty when it drew none.
  const CRect& GetBadgeRect() const { return m_badgeRect; }
  const CRect& GetTextRect() const { return m_textRect; }
  // The tool tip's text as the last request was answered.
  const std::string& GetTipText() const { return m_strTipA; }
  // The widths the last paint gave each drawn field (in row order; hidden ones are left out).
  const std::vector<int>& GetFieldWidths() const { return m_fieldWidths; }

  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  bool IsHidden(int nCode) const;
  // Draws one field from the rectangle's left edge; the width the field takes.
  int DrawField(CDC* pDC, int nCode, CFont* pFieldFont, CFont* pTextFont, CRect& field);
  // The name's market badge from x; moves x past it.
  void DrawBadge(CDC* pDC, CStockKey* pKey, CColorScheme* pColors, CRect& field, int& x);
  // The state mark after the price at x; its width plus 2, 0 when none was chosen.
  int DrawStateMark(CDC* pDC, CStockKey* pKey, CColorScheme* pColors, int32_t nPrice, int& x,
                    const CRect& field);
  LRESULT OnRefresh();
  BOOL OnNeedText(NMHDR* pHeader, BOOL bWide);

  CRect m_textRect;
  std::vector<unsigned> m_hiddenFields;
  CRect m_badgeRect;
  std::vector<int> m_fieldWidths;
  std::string m_strTipA;
  std::u16string m_strTipW;
};
