#pragma once
// The connection settings: how the real-time quote connection is made, automatically or by the
// non-automatic way with one of its two options (CRTOptionDlg). The dialog edits a copy of the
// connection settings record; its proxy values pass through unchanged (it has no controls for
// them). Calling order: construct, LoadFrom, run modally, and only after OK StoreTo.

#include <string>

#include "win/Dialog.h"

class CProxySetting;

class CConnectSettingDlg : public CDialog {
 public:
  static constexpr UINT IDD = 354;
  static constexpr UINT kAutoRadio = 1180;
  static constexpr UINT kNonAutoRadio = 1181;
  static constexpr UINT kOptionButton = 740;
  static constexpr UINT kServerText = 443;

  explicit CConnectSettingDlg(CWnd* pParent = nullptr);
  // The login server the settings apply to, shown by control 443; empty shows none.
  void SetServerText(const std::string& text) { m_strServerText = text; }

  void LoadFrom(const CProxySetting& setting);
  // Also sets the login record's flag of the non-automatic real-time connection.
  void StoreTo(CProxySetting& setting) const;

  BOOL OnInitDialog() override;

  int m_nProxyInUse = 0;  // 1: a proxy is configured (not the automatic one)
  std::string m_strProxyHost;
  int m_nProxyPort = 8080;
  int m_nProxyAuth = 0;
  std::string m_strProxyUser;
  std::string m_strProxyPassword;  // a credential: never shown or logged
  int m_nRTWay = 0;                // 0 automatic, 1 the non-automatic way
  int m_nRTOption = 0;             // of the non-automatic way, 0 or 1

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CButton m_radioAuto;
  CButton m_radioNonAuto;
  CButton m_btnOption;
  CButton m_btnOK;
  CButton m_btnCancel;
  CStatic m_staticServerLabel;
  CStatic m_staticServer;
  std::string m_strServerText;
};

// The option of the non-automatic way.
class CRTOptionDlg : public CDialog {
 public:
  static constexpr UINT IDD = 360;
  static constexpr UINT kOption0Radio = 1178;
  static constexpr UINT kOption1Radio = 1179;

  CRTOptionDlg(int nValue, CWnd* pParent);
  int GetValue() const { return m_nValue; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nValue;
  CButton m_radios[2];
  CButton m_btnOK;
  CButton m_btnCancel;
};

// The road of the login dialogs and the frame manager: the dialog edits a copy of the login
// record's connection settings; after OK the record takes them and the login settings are saved.
// serverText: the login server shown in the dialog (none when empty). TRUE after OK.
BOOL RunConnectSettingDialog(CWnd* pOwner, const std::string& serverText = std::string());
