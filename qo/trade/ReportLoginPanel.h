#pragma once
// The full-view form of a report view in which the user logs in to the report service with a
// report account and password, or (the login account view) changes the report password. It
// sends the request, waits for the report service's notice, shows the outcome and, on a
// successful login, keeps the account in the owning main frame and tells its view.

#include <string>

#include "KELProxy/KELProxy.h"
#include "qo/document/FontSizeSetting.h"
#include "win/Controls.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CMainFrameHost;
class CReportLoginPanel;

// An edit of the panel: Enter goes to the panel, any other key but Escape marks typing.
class CReportPanelEdit : public CEdit {
 public:
  void SetPanel(CReportLoginPanel* pPanel) { m_pPanel = pPanel; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  CReportLoginPanel* m_pPanel = nullptr;  // not owned
};

// A push button that draws itself in the panel's colours and tells its parent BN_CLICKED.
class CReportPanelButton : public CWnd {
 public:
  BOOL Create(const std::string& text, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  BOOL IsPressed() const { return m_bPressed; }
  BOOL HasFocusMark() const { return m_bFocused; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  void Clicked();

  CFontSizeSetting m_fontSize;
  BOOL m_bPressed = FALSE;
  BOOL m_bFocused = FALSE;
};

// Where the form's parts go for a client size (client coordinates).
struct ReportPanelLayout {
  CRect box;        // the title box
  CRect labels[4];  // right-aligned label texts
  CRect edits[4];
  CRect buttons[3];  // 1101, 1102, 1103
  CRect hint;
};
// The measured texts the layout needs.
struct ReportPanelMetrics {
  CSize client;
  CSize label1, label2;  // the first two labels
  int captionHeight = 0;
  int textHeight = 0;
  int buttonTextWidth[3] = {};
  int rows = 2;  // 2 in login mode, 4 in change mode
};
ReportPanelLayout CalcReportPanelLayout(const ReportPanelMetrics& m);

class CReportLoginPanel : public CWnd {
 public:
  static constexpr int kModeLogin = 0;
  static constexpr int kModeChangePassword = 1;
  static constexpr UINT kOkButton = 1101;
  static constexpr UINT kChangeButton = 1102;
  static constexpr UINT kClearButton = 1103;
  static constexpr UINT kAccountEdit = 1121;
  static constexpr UINT kPasswordEdit = 1122;
  static constexpr UINT kNewPasswordEdit = 1123;
  static constexpr UINT kConfirmEdit = 1124;
  static constexpr UINT kFirstFrame = 1151;
  static constexpr int kAccountLength = 7;
  static constexpr int kPasswordLength = 10;

  CReportLoginPanel();
  ~CReportLoginPanel() override;

  // ---- Operations of the views ----
  void SetCaption(const std::string& caption);
  void SetMode(int nMode) { m_nMode = nMode == kModeChangePassword ? 1 : 0; }
  int GetMode() const { return m_nMode; }
  // The remembered texts, the edits and the main frame's report account emptied.
  void ClearInputsAndAccount();
  // Only the remembered texts.
  void ClearInputs();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // A key was typed in one of the edits.
  void SetTyping() { m_bTyping = TRUE; }

  // ---- Rules ----
  // The account as it is sent: digits only, not 7 long and not 0 become "%.7d".
  static std::string NormaliseAccount(const std::string& account);
  // The message of a notice kind and result (result only read for kind 0); 0 for success or none.
  static UINT AnswerMessage(int nKind, int nResult);
  // The focus state Tab (bBack: Shift+Tab) moves to; 0 for no move.
  static int NextFocusState(int nState, BOOL bBack, int nMode);

  // ---- State, for the views and tests ----
  BOOL IsPending() const { return m_bPending; }
  DWORD GetRequestHandle() const { return m_hRequest; }
  int GetFocusState() const { return m_nFocus; }
  const std::string& GetCaption() const { return m_strCaption; }
  const std::string& GetInput(int nIndex) const { return m_strInputs[nIndex]; }
  CReportPanelEdit& GetEdit(int nIndex) { return m_edits[nIndex]; }
  CReportPanelButton& GetButton(int nIndex) { return m_buttons[nIndex]; }
  const ReportPanelLayout& GetLayout() const { return m_layout; }
  // Sets the focus state; 0 keeps the current one (a button state becomes 1).
  void SetFocusState(int nState);
  // The edits into the remembered texts (the account normalised and written back).
  void TakeInputs();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CMainFrameHost* GetFrame() const;
  void LoadLabels();
  void Relayout();
  void OnOk();
  void Login();
  void ChangePassword();
  // The change button: the main frame's report login is given up and the change-password page
  // opens.
  void OnChangeButton();
  void OnAccountChange();
  LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancel();
  // After sending: the status text, the pending state, the buttons locked.
  void SetPending(BOOL bSent);
  void EnableButtons(BOOL bEnable);
  void SetStatusText(UINT nTextId);
  void ResetStatusText();
  void ReleaseRequest();
  void FillCommonTexts(char* pName, char* pServer, char* pAccount, const std::string& account);
  CWnd* FocusWindow(int nState);
  int StateOfWindow(HWND hWnd) const;

  int m_nMode = kModeLogin;
  CReportPanelButton m_buttons[3];
  CReportPanelEdit m_edits[4];
  CFontSizeSetting m_fontSize;
  std::string m_strCaption;
  std::string m_strLabels[4];
  std::string m_strInputs[4];
  ReportPanelLayout m_layout;
  KELParamVerify m_verify{};
  KELParamChangePwd m_change{};
  CStatic m_frames[4];
  DWORD m_hRequest = 0;
  BOOL m_bPending = FALSE;
  BOOL m_bTyping = FALSE;
  int m_nFocus = 1;
  // The account and password of the running request (memory only, dropped with the answer).
  std::string m_strSentAccount;
  std::string m_strSentPassword;
};
