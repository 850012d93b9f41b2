#pragma once
// What the trade login tests share: windows around the trade login that record what they were
// asked, and a frame manager window whose current modal dialog a test chooses.

#include <string>
#include <vector>

#include "qo/app/FrameMgr.h"
#include "qo/session/TradeLoginUi.h"
#include "win/Types.h"

class CRecordingTradeLoginUi : public ITradeLoginUi {
 public:
  int RunTradeLoginDlg(int nIndex, ITSConfig*) override {
    dialogs.push_back(nIndex);
    return 0;
  }
  int RunReLoginDlg(ITSConfig* pConfig, const std::string& serviceId) override {
    reLogins.push_back(serviceId + (pConfig ? "" : " (no configuration)"));
    return reLoginResult;
  }
  void RunFirstTradeDataDlg() override { ++firstTradeData; }
  // Answers with the scripted passwords, one per prompt; cancelled when they run out.
  int PromptUidPassword(const std::string& uid, std::string& password) override {
    prompts.push_back(uid);
    if (passwords.empty()) return 0;
    password = passwords.front();
    passwords.erase(passwords.begin());
    return 1;
  }
  void HandleForceUpdate(const std::string& info) override { forceUpdates.push_back(info); }
  void OpenForceUpdateDlg() override {}
  void ShowMessage(CWnd*, const std::string& text) override { messages.push_back(text); }
  void ShowPopupLogout(const std::string& text) override { popups.push_back(text); }
  void RefreshTradePanes() override { ++refreshes; }
  void OpenUrlInBrowser(const std::string& url) override { urls.push_back(url); }
  std::string GetServiceFormatInfo(const std::string& serviceId, int nAction,
                                   int nField) override {
    return serviceId == formatService && nAction == formatAction && nField == 2 ? format
                                                                                : std::string();
  }

  std::vector<int> dialogs;
  std::vector<std::string> reLogins, prompts, passwords, forceUpdates, messages, popups, urls;
  int reLoginResult = 0;
  int firstTradeData = 0;
  int refreshes = 0;
  std::string formatService, format;
  int formatAction = 0;
};

// A frame manager window without the program's start-up behind it; its modal dialog is the one
// the test sets (null at first).
class CLoginTestFrameMgr : public CFrameMgr {
 public:
  CWnd* GetModalDialog() const override { return m_pDialog; }
  BOOL CreateHidden() { return CreateEx(0, "", "", 0, CRect(0, 0, 0, 0), nullptr, 0); }

  CWnd* m_pDialog = nullptr;

 protected:
  // Nothing of the program's to end here, and the test owns the object.
  void OnDestroy() override { CWnd::OnDestroy(); }
  void PostNcDestroy() override {}
};
