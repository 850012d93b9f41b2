#pragma once
// The one-line filter bar of the alert grid: two mutually exclusive mode buttons (0 the first,
// 1 the second), a text field of at most 50 characters and a clear button. It reports the mode
// and the text to its owner's callback at once when the text is cleared, set from code or the
// mode changes with text in the field, and at the timer's next tick (700 ms) after the user
// typed, so that a burst of keys makes one report.

#include <memory>
#include <string>

#include "qoUI/QOIconButton.h"
#include "qoUI/QOTwoStateTextBtn.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

class CToolTipCtrl;

class IFilterTextCallback {
 public:
  virtual ~IFilterTextCallback() = default;
  virtual void OnFilterText(int nMode, const std::string& text) = 0;
};

class CFilterTextBar : public CWnd {
  DECLARE_DYNCREATE(CFilterTextBar)

 public:
  static constexpr UINT kModeButton0 = 1101;
  static constexpr UINT kModeButton1 = 1102;
  static constexpr UINT kClearButton = 25911;
  static constexpr UINT kClearBitmap = 25910;
  static constexpr UINT kEditId = 8470;
  static constexpr UINT kModeText0 = 64577;
  static constexpr UINT kModeText1 = 64578;
  static constexpr UINT kModeTip0 = 64525;
  static constexpr UINT kModeTip1 = 64526;
  static constexpr UINT kTypingTimer = 1;
  static constexpr UINT kTypingPeriod = 700;
  static constexpr int kMaxText = 50;

  CFilterTextBar();
  ~CFilterTextBar() override;

  void SetCallback(IFilterTextCallback* pCallback) { m_pCallback = pCallback; }
  void SetTooltipHost(CToolTipCtrl* pTip);
  // Mode 0 or 1 (other values keep it); the text reports at once.
  void SetModeAndText(int nMode, const std::string& text);
  void SetButtonFont(CFont* pFont, BOOL bRedraw);
  void ApplyButtonColors();
  CRect GetPreferredRect() const { return CRect(0, 0, 205, 18); }
  int GetMinWidth();

  int GetMode() const { return m_nMode; }
  std::string GetText() const;
  CQOTwoStateTextBtn& GetModeButton(int nMode) { return m_btnMode[nMode == 1 ? 1 : 0]; }
  CQOTwoStateBtn& GetClearButton() { return m_btnClear; }
  CEdit& GetEdit() { return m_edit; }

  // While the field has the focus, the keys its owners would take (dialog keys, the frame's
  // accelerators) go straight to the field.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Notify();
  void SelectMode(int nMode);
  void OnEditChange();
  void OnClear();
  int SampleWidth();

  CQOTwoStateTextBtn m_btnMode[2];
  CQOTwoStateBtn m_btnClear;
  CEdit m_edit;
  CFont m_editFont;
  IFilterTextCallback* m_pCallback = nullptr;  // not owned
  CToolTipCtrl* m_pTooltipHost = nullptr;      // not owned
  int m_nMode = 0;
  BOOL m_bTyped = FALSE;
  BOOL m_bSetFromCode = FALSE;
};
