#pragma once
// CQuickTradeFrameDlg3: the small top-level frame around a third-generation quick-trade window.
// Its caption carries the settings, help and top-most buttons (and the same three commands in
// its caption menu); its size follows the size mode's preset; its top edge can be dragged; it
// tells the frame manager when its settings change (1494) and when it closes (1495), and the
// frame manager lists it as an order window. The one-time quick-trade notice and the help notice
// are the trading model's HTML messages.

#include <memory>
#include <string>

#include "qo/optionboard/OwnerDrawCaptionDlg.h"
#include "qo/quicktrade/OrderWindowSet.h"
#include "win/Gdi.h"

class CQTBarState;
class CQTSetting3;
class CQuickTradeWnd3;

class CQuickTradeFrameDlg3 : public COwnerDrawCaptionDlg, public COrderWindow {
  DECLARE_DYNAMIC(CQuickTradeFrameDlg3)

 public:
  static constexpr UINT IDD = 244;
  static constexpr UINT kIconId = 2;
  static constexpr UINT kSettingsBitmap = 25145;
  static constexpr UINT kHelpBitmap = 25146;
  static constexpr UINT kTopMostBitmap = 25147;
  static constexpr UINT kTopMostCommand = 16;
  static constexpr UINT kHelpCommand = 32;
  static constexpr UINT kSettingsCommand = 48;
  static constexpr UINT kTopMostText = 63115;
  static constexpr UINT kHelpText = 63116;
  static constexpr UINT kSettingsText = 63117;
  static constexpr UINT kTipTopMostOff = 62721;
  static constexpr UINT kTipTopMostOn = 62722;
  static constexpr UINT kTipHelp = 62723;
  static constexpr UINT kTipSettings = 62724;
  static constexpr UINT kHelpCaption = 59694;
  static constexpr UINT kTitle = 74402;
  static constexpr UINT kHelpNotAvailable = 74403;
  // The trading model's HTML messages.
  static constexpr int kNoticeMessage = 10004;
  static constexpr int kNoticeMessageAgain = 10009;
  static constexpr int kHelpMessage = 10008;

  explicit CQuickTradeFrameDlg3(CWnd* pParent);
  ~CQuickTradeFrameDlg3() override;

  // Makes the modeless frame (hidden) with its window; FALSE when the dialog cannot be made.
  BOOL CreateFrame();

  CQuickTradeWnd3* GetQuickTradeWnd() const { return m_pWnd.get(); }

  // ---- What the frame manager calls ----
  // Forwards to the window, then applies the size preset and the top-most state without
  // spreading them again.
  void ApplySharedSettings(const CQTSetting3& settings, int nBroadcast) override;
  void ApplyInitialState(const CQTBarState* pState);
  void OnLoginChanged(const std::string& serviceId, int bLoggedIn) override;
  CQTBarState* GetBarState() override;
  void OnTradeAccountChange(const std::string& account, int nFlag) override;
  CWnd* GetOrderWnd() override { return this; }

  // The size preset of the settings' size mode (nothing for a mode outside 0 to 3).
  void ApplySizePreset();
  // The top-most setting applied to the dialog; with bBroadcast the frame manager is told.
  void ApplyTopMost(int bBroadcast);
  void ToggleTopMost();
  // The help notice (whatever the notice flag); OK also clears the flag.
  int ShowHelpNotice();
  // The least height of the frame by the size mode.
  int GetMinHeight() const;

  // ---- The one-time quick-trade notice (program-wide) ----
  // TRUE when trading may go on: the notice was accepted now or since the last log-out, or the
  // trading service gives none.
  static int ShowQuickTradeNotice(CWnd* pParent, int nFlag);
  static void SetNoticePending(int bLoggedIn);
  static int IsNoticePending();

  // Shows an HTML message of the model (the earlier frames show theirs too); IDOK when the user
  // confirmed it, kNoNotice when the trading service gives none.
  static constexpr INT_PTR kNoNotice = -2;
  static INT_PTR RunHtmlNotice(CWnd* pParent, int nMessage, const char* key, UINT nCaption,
                               int nLayout);

  const CRect& GetSettingsButtonRect() const { return m_rcSettings; }
  const CRect& GetHelpButtonRect() const { return m_rcHelp; }
  const CRect& GetTopMostButtonRect() const { return m_rcTopMost; }
  BOOL IsEdgeDragging() const { return m_bEdgeDrag; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawCaption(BOOL bActive, CDC* pDC) override;
  void UpdateCaptionTips() override;

 private:
  int GetTopMostSetting() const;
  // Draws one caption button from its strip (at the image's x) into the DC's caption.
  void DrawButton(CDC* pDC, CBitmap& bitmap, const CRect& windowRect, int nImageX);
  void RedrawButtons(CPoint windowPoint);
  void OnNcMouseMove(CPoint screen);
  void OnNcLButtonDown(UINT nHit, CPoint screen);
  LRESULT OnNcHitTest(CPoint screen);

  CFont m_captionFont;
  std::unique_ptr<CQuickTradeWnd3> m_pWnd;
  CRect m_rcSettings, m_rcHelp, m_rcTopMost;
  BOOL m_bEdgeDrag = FALSE;
  BOOL m_bTopEdge = FALSE;
  CBitmap m_bmpSettings, m_bmpHelp, m_bmpTopMost;
};
