#pragma once
// The in/out ratio strip of the Hong Kong page: for a Hong Kong stock a bar of the day's volume
// split into the part traded at the ask (outer) and at the bid (inner), and below it the two
// percentages with their captions. A quote table that keeps its base's data machinery (tick
// list, reloads, in/out values) and draws only the strip.
//
// UI thread only.

#include <string>
#include <vector>

#include "qo/tick/TickQuoteWnd.h"

class CTickQuoteHKModuleWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CTickQuoteHKModuleWnd)

 public:
  static constexpr UINT kCaptionIn = 39110;
  static constexpr UINT kCaptionOut = 39111;
  static constexpr int kHKStockType = 16;
  static constexpr int kNoBarAttr = 7;

  CTickQuoteHKModuleWnd() = default;
  ~CTickQuoteHKModuleWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  using CTickQuoteWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  virtual void DrawContent(CDC* pDC, const CRect& rcContent, const CRect& rcClip);
  // The Hong Kong page's 500 ms tick: repaints until the first real ratio is known.
  void OnRefreshTimer();

  const std::string& GetLeftRatio() const { return m_strLeftRatio; }
  const std::string& GetRightRatio() const { return m_strRightRatio; }
  const std::vector<int>& GetInOutValues() const { return m_InOutValues; }

 protected:
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ComputeRatios();
  // The bar row's bottom; the content top when the symbol shows no bar; -1 when nothing more
  // is drawn.
  int DrawBarRow(CDC* pDC, const CRect& rcContent, int nRowHeight);
  void DrawTextRow(CDC* pDC, const CRect& rcContent, int nTop, int nRowHeight);
  void DrawFitted(CDC* pDC, std::string text, CRect rect, UINT nAlign, CFontRef* pFont,
                  COLORREF color, BOOL bDigits);

  std::string m_strLeftRatio = "0.00%";
  std::string m_strRightRatio = "0.00%";
  std::vector<int> m_InOutValues;
};
