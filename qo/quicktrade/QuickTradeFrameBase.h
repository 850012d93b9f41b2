#pragma once
// CQuickTradeFrameBase: what the frames of the two earlier quick-trade windows share: a plain
// resizable dialog (no caption buttons, size presets or edge drag) whose window (control 6631)
// fills the client area; Enter and Esc do not end it; closing tells the frame manager (1495,
// wParam the frame as an order window). The one-time quick-trade notice of each generation
// (message 10004 of the trading model, key "QuickTradeMsg") is kept over its own flag.

#include <memory>
#include <string>

#include "qo/quicktrade/OrderWindowSet.h"
#include "qo/quicktrade/QTSetting.h"
#include "toolkit/ResizeDialog.h"

class CQuickTradeFrameBase : public CXTResizeDialog, public COrderWindow {
 public:
  static constexpr UINT kWindowId = 6631;
  static constexpr int kNoticeMessage = 10004;

  CQuickTradeFrameBase(UINT nIDTemplate, CWnd* pParent, UINT nTitle);
  ~CQuickTradeFrameBase() override;

  // Makes the modeless frame (hidden) with its window; FALSE when the dialog cannot be made.
  BOOL CreateFrame();

  CWnd* GetOrderWnd() override { return this; }
  // The earlier windows keep no trade-bar state.
  CQTBarState* GetBarState() override { return nullptr; }
  // The window follows its quick bar's account.
  void OnTradeAccountChange(const std::string&, int) override {}

  // The notice over a generation's flag (1: not accepted since the start or the last log-out);
  // 1 when trading may go on (also when the service gives no notice).
  static int ShowNotice(CWnd* pParent, int& nFlag);

 protected:
  // The window object made and created as a child with kWindowId; null when that failed.
  virtual CWnd* MakeWindow() = 0;
  virtual CWnd* GetWindow() const = 0;
  virtual void DropWindow() = 0;

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
};

// The frame around a window of type TWnd (ApplyFrameSettings, OnLoginChanged, Create as a
// child with an id).
template <class TWnd>
class CQuickTradeFrameOf : public CQuickTradeFrameBase {
 public:
  using CQuickTradeFrameBase::CQuickTradeFrameBase;
  ~CQuickTradeFrameOf() override {
    if (GetSafeHwnd()) DestroyWindow();
    m_pWnd.reset();
  }

  TWnd* GetQuickTradeWnd() const { return m_pWnd.get(); }
  void ApplyFrameSettings(const CQTSettingBase* pSettings) {
    if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->ApplyFrameSettings(pSettings);
  }
  // The frame manager's shared settings reach the window as its own kind of settings.
  void ApplySharedSettings(const CQTSetting3& settings, int) override {
    ApplyFrameSettings(&settings);
  }
  void OnLoginChanged(const std::string& serviceId, int bLoggedIn) override {
    if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->OnLoginChanged(serviceId, bLoggedIn);
    if (!bLoggedIn) NoticeFlag() = 1;
  }

 protected:
  // The generation's notice flag.
  virtual int& NoticeFlag() = 0;
  CWnd* MakeWindow() override {
    m_pWnd = std::make_unique<TWnd>();
    if (!m_pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kWindowId))
      m_pWnd.reset();
    return m_pWnd.get();
  }
  CWnd* GetWindow() const override { return m_pWnd.get(); }
  void DropWindow() override { m_pWnd.reset(); }

 private:
  std::unique_ptr<TWnd> m_pWnd;
};
