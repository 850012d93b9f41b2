/*
 * Shows the state of the connections, runs a ping and route check against a server, and lets the
 * user switch the server group. Connection texts are kept in members and copied to the controls
 * once a window exists, while a timer polls the frame figures as long as the dialog is shown. The
 * check runs on a detached thread that shares a CDiagnosis with the dialog and reports back by a
 * posted message carrying the run's number. A group change goes through a modal choice dialog,
 * then a notice window that stays until the hub reports the connected state. OnDestroy undoes all
 * of this: it stops the check, the timer and the hub registration and frees the notice.
 */
#include "qo/app/CommStatusDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "NXObj/NXObj.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/LoginFunctions.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/QovCommands.h"
#include "qo/base/SharedUtil.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/ServerGroupChangeSvcImpl.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/ButtonTexts.h"
#include "win/Icmp.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

constexpr UINT kStopCaptionText = 37075;
constexpr UINT kNoTargetText = 37179;
constexpr UINT kDiagnosingText = 37180;
// The network check cannot run where the system grants no unprivileged ICMP socket.
constexpr UINT kIcmpUnavailableText = 37496;
// Indexed by account kind minus 1, so kind 2 takes 37498.
constexpr UINT kKindLabelTexts[] = {37497, 37498, 37499};
constexpr UINT kTradeServersText = 38282;
constexpr UINT kMessageServersText = 38283;
constexpr UINT kGroupChangingText = 64980;
constexpr UINT kGroupChangedText = 64981;
constexpr UINT kGroupConfirmText = 64982;
constexpr UINT kGroupRefusedText = 64983;
constexpr UINT kGroupNoticeTemplate = 26263;
constexpr UINT kGroupNoticeText = 1000;
constexpr UINT kGroupNoticeTimer = 1;
constexpr UINT kGroupNoticeLingerMs = 1000;
constexpr int kLocalAddressSize = 128;
constexpr int kGroupItemSize = 127;
constexpr DWORD kStatusDlgStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_CENTER;
constexpr DWORD kStatusStaticStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kStatusButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The labels and their value fields, top to bottom.
struct CStatusField {
  const char* label;
  UINT id;
};
constexpr CStatusField kStatusFields[] = {
    {"連線狀態", CCommStatusDlg::kConnStateText},
    {"連線時間", CCommStatusDlg::kConnTimeText},
    {"最後資料時間", CCommStatusDlg::kFrameTimeText},
    {"成交筆數", CCommStatusDlg::kFrameCount2Text},
    {"資料框數", CCommStatusDlg::kFrameCount1Text},
    {"訂閱商品", CCommStatusDlg::kFrameCount3Text},
    {"本機位址", CCommStatusDlg::kLocalAddressText},
    {"登入伺服器", CCommStatusDlg::kServerText},
    {"即時行情", CCommStatusDlg::kRTServerText},
    {"即時輪詢", CCommStatusDlg::kRTPullText},
    {"歷史資料", CCommStatusDlg::kDBServerText},
    {"網頁主機", CCommStatusDlg::kHtmlHostText},
    {"伺服器群組", CCommStatusDlg::kGroupText},
};
// OnInitDialog uses a row's position here as the index into m_labels and m_values, so a new row
// needs room in both arrays.
static_assert(std::size(kStatusFields) == 13);

// The diagnosis targets; only the current server's entry has a host.
constexpr const char* kTargetNames[] = {"即時行情伺服器", "歷史資料伺服器", "交易伺服器",
                                        "訊息伺服器", "目前登入伺服器"};

std::string StatusTrimBlanks(const std::string& text) {
  // For " a b\r\n" first is 1 and last is 3, which gives the three characters "a b"; inner blanks
  // stay. A text of blanks alone has no first and gives an empty string.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string StatusFieldText(const char* field, size_t size) {
  // A field filled to its last byte has no terminator, so the length is bounded by the field's
  // size.
  return std::string(field, strnlen(field, size));
}

std::string StatusLoginItem(int item) {
  // One byte longer than the size passed on and zeroed, so an item of the full 127 characters
  // still ends in a null.
  char buffer[kGroupItemSize + 1] = {};
  QOVGetLoginInfo(item, buffer, kGroupItemSize);
  return buffer;
}

CFrameMgr* StatusFrameMgr() {
  CFrameMgr* frameMgr = GetFrameMgr();
  // A manager whose window is gone counts as none.
  return frameMgr && ::IsWindow(frameMgr->GetSafeHwnd()) ? frameMgr : nullptr;
}

bool IsGroupChangeRefused() {
  // Without a frame manager the status is taken as 0. The choice dialog asks this before it lets
  // the user confirm, and ChangeServerGroup asks it again once that dialog has closed.
  CFrameMgr* frameMgr = GetFrameMgr();
  const int status = frameMgr ? frameMgr->GetEngineStatus() : 0;
  return status == MV_STATUS_CONNECT_FAILED || status == MV_STATUS_SWAP_GROUP;
}

// The notice of a group change in progress; it keeps the group it announces.
class CGroupChangeNoticeDlg : public CDialog {
 public:
  CGroupChangeNoticeDlg(const std::string& groupId, CWnd* pParent)
      : CDialog(kGroupNoticeTemplate, pParent), m_strGroupId(groupId) {
    SetTemplate(WS_POPUP | WS_CAPTION | DS_CENTER, 180, 40, "");
  }
  const std::string& GetGroupId() const { return m_strGroupId; }
  void SetGroupId(const std::string& id) { m_strGroupId = id; }
  void ShowText(UINT nStringId) {
    // Before the window is created there is no control to write to and the text is dropped, so the
    // owner calls Create first. The group is put into the text at this moment, so SetGroupId has
    // to come before.
    if (m_text.GetSafeHwnd())
      m_text.SetWindowText(FormatResourceText(nStringId, m_strGroupId).c_str());
  }
  // Destroyed one second after the change showed, without holding up the UI thread.
  void CloseLater() { SetTimer(kGroupNoticeTimer, kGroupNoticeLingerMs, nullptr); }
  // TRUE once the timer has taken the window down. The object itself lives on until the status
  // dialog resets its pointer.
  BOOL IsClosing() const { return m_bClosing; }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CRect rect(7, 7, 173, 33);
    MapDialogRect(&rect);
    m_text.Create("", kStatusStaticStyle, rect, this, kGroupNoticeText);
    return TRUE;
  }
  void OnTimer(UINT_PTR nIDEvent) override {
    if (nIDEvent != kGroupNoticeTimer) return CDialog::OnTimer(nIDEvent);
    KillTimer(kGroupNoticeTimer);
    // Set before the window goes, so that an owner looking during or after the destruction sees a
    // notice to be replaced. The object is not deleted here, since this method still runs on it.
    m_bClosing = TRUE;
    DestroyWindow();
  }

 private:
  std::string m_strGroupId;
  CStatic m_text;
  BOOL m_bClosing = FALSE;
};

}  // namespace

// One run of the diagnosis, shared with its worker: the worker writes the outputs and then
// posts 1446; a stopped run posts nothing and its outputs are dropped.
struct CCommStatusDlg::CDiagnosis {
  // Atomic because the UI thread sets it while the worker reads it.
  std::atomic<bool> stop{false};
  // Written before the worker starts and only read afterwards, so it needs no lock.
  std::string host;
  std::string ping;
  std::string tracert;
};

CCommStatusDlg::CCommStatusDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(kStatusDlgStyle, 300, 300, "通訊狀態");
  // The real-time connection's manager switches the group.
  m_pGroupSvc = std::make_shared<CServerGroupChangeSvcImpl>([](const std::string& id) {
    // Looked up at each call, not when the dialog is built; without a manager the switch reports
    // false.
    CMgrMv* mv = GetMgrMv();
    if (!mv) return false;
    mv->SwapServerGroup(0, id);
    return true;
  });
}

CCommStatusDlg::~CCommStatusDlg() {
  // OnDestroy of this class stops the worker and leaves the hub, so the window has to go before
  // the base destructor runs.
  if (m_hWnd) DestroyWindow();
}

BOOL CCommStatusDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // All positions are dialog units. The 13 rows of 13 units take y from 7 to 176; the target list
  // then starts at 180 and the output at 198, which leaves it 60 units down to 258, above the
  // buttons at 264.
  int y = 7;
  for (size_t i = 0; i < std::size(kStatusFields); ++i, y += 13) {
    // The labels are not addressed later and share one id; the values have their own, for
    // SetDlgItemText.
    m_labels[i].Create(kStatusFields[i].label, kStatusStaticStyle, rc(7, y, 62, y + 10), this,
                       0xFFFF);
    const CRect value = rc(65, y, 293, y + 10);
    // SS_NOPREFIX shows an "&" in a server or group name as it is, not as an underline.
    m_values[i].Create("", kStatusStaticStyle | SS_NOPREFIX, value, this, kStatusFields[i].id);
    // The fields 7030 to 7036 and 7041 to 7046 stretch with the dialog.
    m_anchors.Add(m_values[i], value, 0, 0, 1, 0);
  }
  y += 4;
  // The height of 80 includes the dropped-down list, not just the closed box.
  const CRect target = rc(7, y, 150, y + 80);
  m_comboTarget.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, target, this,
                       kTargetList);
  // The list is unsorted, so an entry's index is its place in kTargetNames; kCurrentServerEntry
  // depends on that order.
  for (const char* name : kTargetNames) m_comboTarget.AddString(name);
  m_comboTarget.SetCurSel(kCurrentServerEntry);
  const CRect diagnose = rc(155, y, 225, y + 14);
  m_btnDiagnose.Create("網路診斷", kStatusButtonStyle, diagnose, this, kDiagnoseButton);
  y += 18;
  const CRect output = rc(7, y, 293, 258);
  m_editOutput.Create(
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
      output, this, kOutputEdit);
  m_anchors.Add(m_editOutput, output, 0, 0, 1, 1);
  const CRect group = rc(7, 264, 237, 278);
  m_btnChangeGroup.Create("切換伺服器群組", kStatusButtonStyle, group, this, kChangeGroupButton);
  m_anchors.Add(m_btnChangeGroup, group, 0, 1, 1, 0);
  const CRect ok = rc(243, 264, 293, 278);
  m_btnOK.Create(win::kOkText, kStatusButtonStyle | BS_DEFPUSHBUTTON, ok, this, IDOK);
  m_anchors.Add(m_btnOK, ok, 1, 1, 0, 0);
  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());

  char addresses[kLocalAddressSize] = {};
  if (GetLocalIPAddresses(addresses, kLocalAddressSize))
    SetDlgItemText(kLocalAddressText, addresses);
  else
    SetDlgItemText(kLocalAddressText, "Undefined");
  // The hub's notices tell when the quote engine is back after a group change.
  if (g_pStockMgr) m_bRegistered = g_pStockMgr->AddNotifyWnd(m_hWnd);
  RefreshServerFields();
  // Shows the state that SetConnectionState may have stored before there was a window.
  ShowConnectionTexts();
  return TRUE;
}

void CCommStatusDlg::SetConnectionState(int nState, const char* text) {
  // Other states are ignored and leave the last texts standing.
  if (nState != CMgrMv::kConnected && nState != CMgrMv::kConnecting &&
      nState != CMgrMv::kDisconnected)
    return;
  m_strState = text ? text : "";
  // The time is taken on a completed connection only, so after a disconnect the dialog still shows
  // when the last connection came up. The server fields are read again here too; the other states
  // change the state text alone.
  if (nState == CMgrMv::kConnected) {
    if (MVRTGetPullState()) m_strState += "(HTTP)";
    m_strConnTime = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
    if (m_hWnd) RefreshServerFields();
  }
  ShowConnectionTexts();
}

void CCommStatusDlg::ShowConnectionTexts() {
  // Without a window the texts wait in the members.
  if (!m_hWnd) return;
  SetDlgItemText(kConnStateText, m_strState.c_str());
  SetDlgItemText(kConnTimeText, m_strConnTime.c_str());
}

BOOL CCommStatusDlg::GetCurrentServerAndPath(std::string& server, std::string& path) {
  // The edition decides which manager knows the server. If that manager does not exist the result
  // is FALSE and both strings are left untouched.
  if (IsTradeLoginEdition()) {
    CMgrNX2* nx = GetMgrNX();
    return nx && nx->GetServerAndPath(server, path, std::string(), TRUE);
  }
  CMgrQov* qov = GetMgrQov();
  return qov && qov->GetActiveServer(server, path);
}

void CCommStatusDlg::RefreshServerFields() {
  if (!m_hWnd) return;
  std::string server, path;
  // The result is not needed: both strings start empty, and without a manager the field reads " -
  // ".
  GetCurrentServerAndPath(server, path);
  SetDlgItemText(kServerText, (server + " - " + path).c_str());
  // Zeroed first, so a field that the call does not fill shows as empty.
  QOV_MVSINFO mvs{};
  QOVGetMVSInfo(&mvs);
  SetDlgItemText(kRTServerText, StatusFieldText(mvs.szRTServer, sizeof mvs.szRTServer).c_str());
  SetDlgItemText(kRTPullText, StatusFieldText(mvs.szRTPull, sizeof mvs.szRTPull).c_str());
  SetDlgItemText(kDBServerText, StatusFieldText(mvs.szDBServer, sizeof mvs.szDBServer).c_str());
  SetDlgItemText(kHtmlHostText, StatusFieldText(mvs.szHtmlHost, sizeof mvs.szHtmlHost).c_str());
  const std::string id = StatusLoginItem(QOV_INFO_GROUP_ID);
  const std::string name = StatusLoginItem(QOV_INFO_GROUP_NAME);
  std::string group;
  // Id "A1" with name "North" shows as "A1[North]"; without a name it is "A1" alone.
  if (!name.empty())
    group = id + "[" + name + "]";
  else
    group = id;
  SetDlgItemText(kGroupText, group.c_str());
}

void CCommStatusDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  // Stopped on every change of visibility and started again only on showing, so a hidden dialog
  // does not poll.
  KillTimer(kFrameTimer);
  if (!bShow) return;
  RefreshServerFields();
  ShowConnectionTexts();
  SetTimer(kFrameTimer, kFramePeriodMs, nullptr);
}

void CCommStatusDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFrameTimer) {
    // A tick may still come while the dialog or a parent of it is hidden; it is swallowed.
    if (IsWindowVisible()) OnFrameTimer();
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

void CCommStatusDlg::OnFrameTimer() {
  LONG first = 0, second = 0, third = 0, time = 0;
  MVGetFrameSummary(first, second, third, time);
  // A zero time or the one already shown leaves the field alone, so the last known time stays
  // visible.
  if (time != 0 && time != m_nLastFrameTime) {
    SetDlgItemText(kFrameTimeText, CTime(time).Format("%H:%M:%S").c_str());
    m_nLastFrameTime = time;
  }
  // The summary's second value belongs to the upper of the count rows and its first value to the
  // row below it.
  SetDlgItemText(kFrameCount2Text, std::to_string(second).c_str());
  SetDlgItemText(kFrameCount1Text, std::to_string(first).c_str());
  SetDlgItemText(kFrameCount3Text, std::to_string(third).c_str());
}

// ---- Diagnosis ----

void CCommStatusDlg::AppendOutput(const std::string& text) {
  // An empty selection at the end makes ReplaceSel insert there. The read-only style stops the
  // user's typing, not this call.
  const int end = m_editOutput.GetWindowTextLength();
  m_editOutput.SetSel(end, end);
  m_editOutput.ReplaceSel(text.c_str());
}

void CCommStatusDlg::ToggleDiagnosis() {
  // One button starts and stops: a non-null m_pDiagnosis means that a run is on.
  if (m_pDiagnosis) {
    // The running one is told to stop; whatever it found is never shown.
    m_pDiagnosis->stop = true;
    EndDiagnosis();
    return;
  }
  std::string host;
  // Negative when nothing is selected; the host then stays empty and the user gets the message
  // below.
  const int entry = m_comboTarget.GetCurSel();
  if (entry == kCurrentServerEntry) {
    std::string path;
    GetCurrentServerAndPath(host, path);
  } else if (entry >= 0) {
    // The entries other than the current server carry no host here.
    if (const auto* attached =
            reinterpret_cast<const std::string*>(m_comboTarget.GetItemData(entry)))
      host = *attached;
  }
  host = StatusTrimBlanks(host);
  // Tested before the button or the output changes, so there is nothing to restore on this way
  // out.
  if (host.empty()) {
    ShowFrameMessage(win::LoadStringText(kNoTargetText).c_str(), this, MB_OK);
    return;
  }
  // Saved before it is overwritten; EndDiagnosis puts it back when the run ends or is stopped.
  m_btnDiagnose.GetWindowText(m_strSavedCaption);
  m_btnDiagnose.SetWindowText(win::LoadStringText(kStopCaptionText).c_str());
  m_editOutput.SetWindowText("");
  std::string listText;
  m_comboTarget.GetLBText(entry, listText);
  AppendOutput(listText + "\r\n" + win::LoadStringText(kDiagnosingText) + "\r\n");
  if (!win::IsIcmpEchoAvailable()) {
    // The rest of the dialog goes on working; only the check says it cannot run.
    AppendOutput(win::LoadStringText(kIcmpUnavailableText) + "\r\n");
    // No run exists yet, so the caption is restored here directly and the next click tries again.
    m_btnDiagnose.SetWindowText(m_strSavedCaption.c_str());
    return;
  }
  auto run = std::make_shared<CDiagnosis>();
  run->host = host;
  m_pDiagnosis = run;
  // Tells a late message from the current run: if run 1 is stopped just after its last look at the
  // flag, its message carries 1 while run 2 is on, and OnDiagnosisDone drops it.
  const unsigned number = ++m_nDiagnosisRun;
  // The worker gets the window handle and the shared run, not the dialog object, which may be gone
  // before the thread is.
  const HWND target = m_hWnd;
  std::thread([run, number, target] {
    // Both calls get the flag's address, and it is looked at again between the steps, so a stopped
    // run does not go on to the route.
    RunPing(run->host, run->ping, &run->stop);
    if (!run->stop) RunTracert(run->host, run->tracert, &run->stop);
    // Posted last, after both outputs are complete, so the UI thread reads strings that the worker
    // no longer writes.
    if (!run->stop) ::PostMessage(target, kDiagnosisDone, 1, static_cast<LPARAM>(number));
  }).detach();
}

void CCommStatusDlg::OnDiagnosisDone(WPARAM wParam, LPARAM lParam) {
  // The message of a run that was stopped, or of an earlier one, changes nothing.
  if (!m_pDiagnosis || static_cast<unsigned>(lParam) != m_nDiagnosisRun) return;
  if (wParam == 1) {
    for (std::string* output : {&m_pDiagnosis->ping, &m_pDiagnosis->tracert}) {
      // Skipping an empty output also keeps size() - 1 below from wrapping around.
      if (output->empty()) continue;
      // The last character is cut off, so "ab\n" becomes "ab". The line ends are then converted
      // because the edit control breaks lines at CR LF.
      std::string text = output->substr(0, output->size() - 1);
      ToCrLf(text);
      AppendOutput(text);
    }
    AppendOutput("\r\n");
  }
  EndDiagnosis();
}

void CCommStatusDlg::EndDiagnosis() {
  // From here on the button starts a new run, and a message still on its way finds no run and is
  // ignored.
  m_pDiagnosis.reset();
  if (m_btnDiagnose.GetSafeHwnd()) m_btnDiagnose.SetWindowText(m_strSavedCaption.c_str());
}

// ---- Server information ----

std::string CCommStatusDlg::BuildServerInfoText(const CUidRecord* pRecord,
                                                const TradeServerLookup& trade,
                                                const MessageServerLookup& message) {
  // Without a record there is no text at all; with one, both headings appear even when no server
  // answers.
  if (!pRecord) return std::string();
  // One part per library: every account whose server key has no answer yet asks; a kind
  // outside 1 to 3 keeps the label of the line before.
  auto part = [pRecord](UINT heading,
                        const std::function<std::string(int, const std::string&)>& ask) {
    std::string text = win::LoadStringText(heading);
    // Server key to the answer found for it. Only non-empty answers go in, so a key without one is
    // asked for again by the next account that has it.
    std::map<std::string, std::string> listed;
    // Declared outside the loop because a kind outside 1 to 3 reuses it; it is empty until the
    // first known kind.
    std::string label;
    for (const auto& account : pRecord->m_arrAccounts) {
      const int kind = account->nAccType;
      if (kind >= 1 && kind <= 3) label = win::LoadStringText(kKindLabelTexts[kind - 1]);
      const std::string key =
          StatusFieldText(account->szMsgServerName, sizeof account->szMsgServerName);
      auto seen = listed.find(key);
      // Take three accounts with key "A" and kinds 1, 2 and 3. If kind 1 gets no answer and kind 2
      // gets "s1", one line appears under the label of kind 2, and kind 3 is not asked.
      if (seen != listed.end() && !seen->second.empty()) continue;
      const std::string server = ask(kind, key);
      if (server.empty()) continue;
      listed[key] = server;
      text += "\r\n" + label + ": " + server;
    }
    return text;
  };
  const std::string tradePart = part(kTradeServersText, trade);
  // The message lookup knows no account kind, so the wrapper drops it to fit the shared signature.
  const std::string messagePart =
      part(kMessageServersText, [&message](int, const std::string& key) { return message(key); });
  return tradePart + "\r\n\r\n" + messagePart;
}

void CCommStatusDlg::ShowServerInfo() {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(DealMgr()->GetActServiceTSID());
  if (!uids) return;
  CUidRecord* record = uids->FindByUid(uids->SetMainUid(std::string()));
  if (!record) return;
  // The two libraries are called through these functions only, so BuildServerInfoText works with
  // whatever lookups it is given.
  const std::string text = BuildServerInfoText(
      record, [](int kind, const std::string& key) { return NXGetServerInfo(kind, key.c_str()); },
      [](const std::string& key) { return MVMGetServerInfo(key.c_str()); });
  ShowMessageBox(this, text.c_str(), 0);
}

// ---- Server group ----

void CCommStatusDlg::ChangeServerGroup() {
  if (!m_pGroupSvc) return;
  CChangeServerGroupDlg dlg(m_pGroupSvc, this);
  // The dialog carries out the switch itself before it closes; what follows here is only the
  // notice.
  if (qoDoModal(&dlg) != IDOK) return;
  // IDOK alone does not mean that a change was made: the dialog also ends with it when it has no
  // choice or is refused. The id is set only after the user's confirmation.
  if (IsGroupChangeRefused() || dlg.GetChosenId().empty()) return;
  // The notice window is made once; a later change takes it over.
  auto* notice = static_cast<CGroupChangeNoticeDlg*>(m_pGroupNotice.get());
  // A notice that closed itself has left its object behind; it is freed here so that a new one can
  // be made.
  if (notice && (notice->IsClosing() || !notice->GetSafeHwnd())) {
    m_pGroupNotice.reset();
    notice = nullptr;
  }
  if (!notice) {
    auto made = std::make_unique<CGroupChangeNoticeDlg>(dlg.GetChosenId(), this);
    // Stored in the member only once its window exists; on failure the local pointer frees the
    // object.
    if (!made->Create(kGroupNoticeTemplate, this)) return;
    notice = made.get();
    m_pGroupNotice = std::move(made);
  }
  // Before ShowText, which formats the text with this id; a reused notice still has the earlier
  // group's.
  notice->SetGroupId(dlg.GetChosenId());
  notice->ShowText(kGroupChangingText);
  notice->ShowWindow(SW_SHOW);
  Invalidate();
}

void CCommStatusDlg::OnHubNotice(WPARAM wParam, LPARAM lParam) {
  auto* notice = static_cast<CGroupChangeNoticeDlg*>(m_pGroupNotice.get());
  if (!notice) return;
  // Any hub message serves to free a notice that has closed, whatever the message is about.
  if (notice->IsClosing() || !notice->GetSafeHwnd()) {
    m_pGroupNotice.reset();
    return;
  }
  if (wParam != QOV_NOTIFY_COMMAND || !lParam) return;
  const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
  if (record->nCommand != QOV_CMD_LOGIN_STATE) return;
  // The state arrives as decimal text in a fixed-size field. Any state but the connected one
  // leaves the notice waiting.
  if (std::atoi(StatusFieldText(record->szText, sizeof record->szText).c_str()) !=
      CMgrMv::kConnected)
    return;
  notice->ShowText(kGroupChangedText);
  notice->Invalidate();
  notice->CloseLater();
}

// ---- Messages ----

BOOL CCommStatusDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kDiagnoseButton:
      ToggleDiagnosis();
      return TRUE;
    case kServerInfoCommand:
      ShowServerInfo();
      return TRUE;
    case kChangeGroupButton:
      ChangeServerGroup();
      return TRUE;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CCommStatusDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kDiagnosisDone) {
    OnDiagnosisDone(wParam, lParam);
    *pResult = 0;
    return TRUE;
  }
  // Reaches this window through the registration with the stock manager made in OnInitDialog.
  if (message == QOM_APP_NOTIFY) {
    OnHubNotice(wParam, lParam);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CCommStatusDlg::OnOK() {
  // OnShowWindow starts the timer again when the dialog is next shown.
  KillTimer(kFrameTimer);
  CDialog::OnOK();
}

void CCommStatusDlg::OnCancel() {
  KillTimer(kFrameTimer);
  CDialog::OnCancel();
}

void CCommStatusDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
}

void CCommStatusDlg::OnDestroy() {
  // First of all the worker is told to stop, so that it posts nothing more to a window that is
  // going away.
  if (m_pDiagnosis) m_pDiagnosis->stop = true;
  m_pDiagnosis.reset();
  m_comboTarget.ResetContent();
  KillTimer(kFrameTimer);
  // Needs the handle while it is still valid, and the manager may already be gone by now.
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  // The notice was created with this dialog as its parent, so it is released before the dialog's
  // own teardown goes on.
  m_pGroupNotice.reset();
  CDialog::OnDestroy();
}

// ---- The server-group choice ----

CChangeServerGroupDlg::CChangeServerGroupDlg(std::shared_ptr<CServerGroupChangeSvcImpl> pSvc,
                                             CWnd* pParent)
    : CDialog(IDD, pParent), m_pSvc(std::move(pSvc)) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 180, 70,
              "切換伺服器群組");
}

BOOL CChangeServerGroupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_textCurrent.Create("", kStatusStaticStyle, rc(7, 7, 173, 17), this, kCurrentText);
  m_comboGroups.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rc(7, 22, 173, 90),
                       this, kGroupList);
  m_btnOK.Create(win::kOkText, kStatusButtonStyle | BS_DEFPUSHBUTTON, rc(67, 49, 117, 63), this, IDOK);
  m_btnCancel.Create(win::kCancelText, kStatusButtonStyle, rc(123, 49, 173, 63), this, IDCANCEL);
  // Without a service the list stays empty and no name is chosen, so OK changes nothing.
  if (m_pSvc) {
    m_textCurrent.SetWindowText(m_pSvc->CurrentServerGroupName().c_str());
    const std::vector<std::string> ids = m_pSvc->OtherServerGroupIDs();
    const std::vector<std::string> names = m_pSvc->OtherServerGroupNames();
    // Unequal lists cannot be paired: nothing can be chosen.
    if (ids.size() == names.size()) {
      for (size_t i = 0; i < ids.size(); ++i) {
        // Kept in step with the list: both get one item per group, in the same order.
        m_groups.emplace_back(ids[i], names[i]);
        m_comboGroups.AddString(names[i].c_str());
      }
      if (!m_groups.empty()) {
        // Selecting by code sends no CBN_SELCHANGE, so the chosen name has to be set here as well.
        m_comboGroups.SetCurSel(0);
        m_strChosenName = m_groups.front().second;
      }
    }
  }
  m_comboGroups.SetFocus();
  // FALSE because the focus was set by hand; TRUE would let the dialog manager move it to its own
  // default control.
  return FALSE;
}

BOOL CChangeServerGroupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kGroupList && HIWORD(wParam) == CBN_SELCHANGE) {
    const int selected = m_comboGroups.GetCurSel();
    if (selected >= 0)
      m_comboGroups.GetLBText(selected, m_strChosenName);
    else
      m_strChosenName.clear();
    // Handled here in full; with no selection the name is empty, and OK then closes without a
    // change.
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The base OnOK is not called: every path through the handler ends the dialog itself, with the
// result that fits.
void CChangeServerGroupDlg::OnOK() { HandleChangeServerGroup(); }

void CChangeServerGroupDlg::HandleChangeServerGroup() {
  if (!StatusFrameMgr() || m_strChosenName.empty() || !m_pSvc) {
    // m_strChosenId is still empty, which ChangeServerGroup takes as no change.
    EndDialog(IDOK);
    return;
  }
  std::string id;
  for (const auto& [groupId, name] : m_groups) {
    if (name.find(m_strChosenName) == std::string::npos) continue;
    id = groupId;
    break;
  }
  QoLog().Write(QOLOG_INFO,
                "CChangeServerGroupDlg::HandleChangeServerGroup() - NextServerGroupID: %s",
                id.c_str());
  if (IsGroupChangeRefused()) {
    ShowMessageBoxId(this, kGroupRefusedText, MB_OK);
    EndDialog(IDOK);
    return;
  }
  char confirm[1024];
  // Copied through a "%s" format, so the place holders inside the loaded text stay as they are; a
  // text over 1023 characters is cut.
  std::snprintf(confirm, sizeof confirm, "%s", win::LoadStringText(kGroupConfirmText).c_str());
  std::string question = confirm;
  // The format's two "%s" take the current and the new group, as texts only.
  const std::string current = m_pSvc->CurrentServerGroupID();
  // With "From %s to %s?" and the ids A and B the first pass gives "From A to %s?" and the second
  // "From A to B?". The cast gives both pointers one type, since id is not const.
  for (const std::string* value : {&current, static_cast<const std::string*>(&id)}) {
    const size_t at = question.find("%s");
    // A text with fewer place holders simply leaves the remaining ids out.
    if (at == std::string::npos) break;
    question.replace(at, 2, *value);
  }
  if (ShowFrameMessage(question.c_str(), this, MB_OKCANCEL) != IDOK) {
    // IDCANCEL makes ChangeServerGroup return at its first test, without a notice.
    EndDialog(IDCANCEL);
    return;
  }
  // Set only now, after the confirmation; the caller reads it once the modal loop has ended.
  m_strChosenId = id;
  m_pSvc->HandleChangeServerGroup(id);
  EndDialog(IDOK);
}
