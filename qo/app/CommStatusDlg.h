#pragma once
// The communication status: the connection state and since when, the real-time feed's frame
// counters, the local addresses, the current server and its path, the quote servers of the
// login, the server group, and a network diagnosis (ping and trace-route of the current server)
// whose output fills an edit box. From it the user switches the server group. The frame manager
// keeps one for the program's run, shows it on its command 1920 and passes it the connection
// state changes; OK and Cancel hide it.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/session/DialogAnchors.h"
#include "win/Dialog.h"

class CServerGroupChangeSvcImpl;
class CUidRecord;

class CCommStatusDlg : public CDialog {
 public:
  static constexpr UINT IDD = 374;
  // Controls.
  static constexpr UINT kConnTimeText = 7030;
  static constexpr UINT kConnStateText = 7031;
  static constexpr UINT kFrameTimeText = 7032;
  static constexpr UINT kFrameCount2Text = 7033;
  static constexpr UINT kFrameCount1Text = 7034;
  static constexpr UINT kFrameCount3Text = 7035;
  static constexpr UINT kLocalAddressText = 7036;
  static constexpr UINT kOutputEdit = 7037;
  static constexpr UINT kTargetList = 7039;
  static constexpr UINT kDiagnoseButton = 7040;
  static constexpr UINT kServerText = 7041;
  static constexpr UINT kRTServerText = 7042;
  static constexpr UINT kRTPullText = 7043;
  static constexpr UINT kDBServerText = 7044;
  static constexpr UINT kHtmlHostText = 7045;
  static constexpr UINT kGroupText = 7046;
  static constexpr UINT kChangeGroupButton = 26261;
  // Commands and messages.
  static constexpr UINT kServerInfoCommand = 1101;
  static constexpr UINT kFrameTimer = 430;
  static constexpr UINT kFramePeriodMs = 500;
  static constexpr UINT kDiagnosisDone = 1446;
  // The target list's entry that stands for the current server.
  static constexpr int kCurrentServerEntry = 4;

  explicit CCommStatusDlg(CWnd* pParent = nullptr);
  ~CCommStatusDlg() override;

  // The frame manager's connection states: only 3 (connected), 4 and 5 are taken.
  void SetConnectionState(int nState, const char* text);
  const std::string& GetStateText() const { return m_strState; }
  const std::string& GetConnTimeText() const { return m_strConnTime; }
  BOOL IsDiagnosisRunning() const { return m_pDiagnosis != nullptr; }
  CServerGroupChangeSvcImpl* GetServerGroupService() const { return m_pGroupSvc.get(); }
  // The group-change notice window, null when none is up.
  CDialog* GetGroupNoticeWnd() const { return m_pGroupNotice.get(); }
  // The server information text (command 1101): the trading and message servers of a UID
  // record's accounts, each server key listed once; empty without a record. The lookups are the
  // trading object and message-service libraries' (kind, key) and (key).
  using TradeServerLookup = std::function<std::string(int kind, const std::string& key)>;
  using MessageServerLookup = std::function<std::string(const std::string& key)>;
  static std::string BuildServerInfoText(const CUidRecord* pRecord, const TradeServerLookup& trade,
                                         const MessageServerLookup& message);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  struct CDiagnosis;
  void RefreshServerFields();
  void ShowConnectionTexts();
  void OnFrameTimer();
  void ToggleDiagnosis();
  void OnDiagnosisDone(WPARAM wParam, LPARAM lParam);
  // The button's caption back, the outputs dropped, the run forgotten.
  void EndDiagnosis();
  void AppendOutput(const std::string& text);
  void ShowServerInfo();
  void ChangeServerGroup();
  // Message 1134 of the hub: the quote engine's state after a group change.
  void OnHubNotice(WPARAM wParam, LPARAM lParam);
  // The current server's host and path of the login's edition.
  static BOOL GetCurrentServerAndPath(std::string& server, std::string& path);

  std::string m_strState;
  std::string m_strConnTime;
  long m_nLastFrameTime = 0;
  std::shared_ptr<CDiagnosis> m_pDiagnosis;
  unsigned m_nDiagnosisRun = 0;
  std::string m_strSavedCaption;
  std::shared_ptr<CServerGroupChangeSvcImpl> m_pGroupSvc;
  std::unique_ptr<CDialog> m_pGroupNotice;
  BOOL m_bRegistered = FALSE;

  CStatic m_labels[13];
  CStatic m_values[13];
  CEdit m_editOutput;
  CComboBox m_comboTarget;
  CButton m_btnDiagnose;
  CButton m_btnChangeGroup;
  CButton m_btnOK;
  CDialogAnchors m_anchors;
};

// The server-group choice: the current group's name and a drop-down of the other groups. After
// OK GetChosenId gives the group the service was asked to switch to (empty when none).
class CChangeServerGroupDlg : public CDialog {
 public:
  static constexpr UINT IDD = 26262;
  static constexpr UINT kCurrentText = 1151;
  static constexpr UINT kGroupList = 1290;

  CChangeServerGroupDlg(std::shared_ptr<CServerGroupChangeSvcImpl> pSvc, CWnd* pParent);

  const std::string& GetChosenName() const { return m_strChosenName; }
  const std::string& GetChosenId() const { return m_strChosenId; }
  // OK: the id of the first group whose name contains the chosen name; refused while the quote
  // engine's last system status is 102 or 104; asks before it switches.
  void HandleChangeServerGroup();

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::shared_ptr<CServerGroupChangeSvcImpl> m_pSvc;
  std::vector<std::pair<std::string, std::string>> m_groups;  // (id, name) in list order
  std::string m_strChosenName;
  std::string m_strChosenId;
  CStatic m_textCurrent;
  CComboBox m_comboGroups;
  CButton m_btnOK;
  CButton m_btnCancel;
};
