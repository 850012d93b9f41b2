#pragma once
// The market selector strip of the ranking windows: two radio buttons (the first and second
// market) on the scheme's background. The choice is the tick settings' RankType (1 or 2); a click
// stores it and posts kExchangeSelected to the ranking window with the market index (0 or 1).
//
// UI thread only.

#include <memory>

#include "win/Wnd.h"

class CBrush;
class CButton;
class CDC;
class CTickModeData;

class CExchSelWnd : public CWnd {
  DECLARE_DYNCREATE(CExchSelWnd)

 public:
  static constexpr UINT kFirstButton = 1101;
  static constexpr UINT kSecondButton = 1102;
  static constexpr UINT kFirstText = 62602;
  static constexpr UINT kSecondText = 62603;
  // Posted to the parent: wParam the market index.
  static constexpr UINT kExchangeSelected = 1332;

  CExchSelWnd();
  ~CExchSelWnd() override;

  virtual void FillBackground(CDC* pDC);
  virtual CDC* GetBufferDC(int cx, int cy, BOOL bFlag);

  // The checks follow the stored RankType.
  void SyncChecks();
  // 0 first button checked, 1 second, -1 neither.
  int GetSelection() const;
  CButton* GetButton(int nIndex) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CTickModeData* ModeData() const;
  // RankType, 1 without settings.
  int StoredRankType() const;
  void OnSelect(UINT nID);

  std::unique_ptr<CButton> m_first;
  std::unique_ptr<CButton> m_second;
  std::unique_ptr<CBrush> m_brush;  // of the last colour answer
};
