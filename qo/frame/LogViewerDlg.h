#pragma once
// The log viewer: the program's log file of the day followed live, newest line first, filtered
// by a text that any of a line's columns holds and by a maximum level, with the folder and any
// log file to open. The frame manager keeps one for the program's run (command 1923); closing hides it.
// A watcher of the log folder tells it of new lines, a new day's file and a folder that went.
//
// The program's log lines ("2026-12-16 09:30:01.123 [4711] [64] text") are read as the date,
// the time, the level (8 error, 16 warn, 64 info, 256 debug) and the message (the thread's
// number and the text); any other line as three words, the third its level word, and the rest.

#include <memory>
#include <string>

#include "qo/session/DialogAnchors.h"
#include "qo/session/SizedListCtrl.h"
#include "win/Dialog.h"
#include "win/Time.h"

class CLogFolderWatcher;

// One line as the viewer shows it.
struct CLogViewerLine {
  std::string first;
  std::string second;
  std::string level;
  std::string message;
};

class CLogViewerDlg : public CDialog {
 public:
  static constexpr UINT IDD = 387;
  static constexpr UINT kFolderEdit = 6689;
  static constexpr UINT kBrowseButton = 6690;
  static constexpr UINT kOpenButton = 6691;
  static constexpr UINT kList = 6692;
  static constexpr UINT kFilterEdit = 6694;
  static constexpr UINT kLevelCombo = 6695;
  static constexpr UINT kMaxRowsEdit = 6696;
  static constexpr int kDefaultMaxRows = 1000;
  static constexpr size_t kMaxLineLength = 2047;

  explicit CLogViewerDlg(CWnd* pParent = nullptr);
  ~CLogViewerDlg() override;

  // "error", "warn", "info", "debug" (any case) give 0 to 3; any other word -1.
  static int LevelIndex(const std::string& word);
  // FALSE for a line of fewer than three words.
  static BOOL ParseLine(const std::string& line, CLogViewerLine& out);
  // TRUE when the filter is empty or a column of the line (date, time, level or message) holds
  // it, ignoring the case of Latin letters.
  static BOOL MatchesFilter(const CLogViewerLine& line, const std::string& filter);
  // The program's log file of the day in a folder.
  static std::string LogFileOfDay(const std::string& folder, CTime day);

  const std::string& GetFolder() const { return m_strFolder; }
  const std::string& GetLogFile() const { return m_strLogFile; }
  int GetMaxRows() const { return m_nMaxRows; }
  const std::string& GetFilter() const { return m_strFilter; }
  CSizedListCtrl& GetList() { return m_list; }
  // Empties the list and reads the day's file from its start.
  void Reload();
  // Reads the lines written since the last read.
  void ReadNewLines();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void UpdateTitle();
  void OnMaxRowsEntered();
  void OnFilterEntered();
  void BrowseFolder();
  void OpenLogFile();
  void OnFolderNotice(WPARAM wParam);

  std::string m_strFolder;
  std::string m_strFilter;
  std::string m_strTemplateTitle;
  std::string m_strLogFile;
  long long m_nReadOffset = 0;
  int m_nMaxRows = kDefaultMaxRows;
  std::unique_ptr<CLogFolderWatcher> m_pWatcher;

  CEdit m_editFolder;
  CButton m_btnBrowse;
  CButton m_btnOpen;
  CSizedListCtrl m_list;
  CStatic m_labels[4];
  CEdit m_editFilter;
  CComboBox m_comboLevel;
  CEdit m_editMaxRows;
  CButton m_btnOK;
  CDialogAnchors m_anchors;
};

// The machine's network adapters with their hardware addresses, for support calls.
class CMacAddressDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25178;
  static constexpr UINT kAddressEdit = 1121;
  static constexpr UINT kRefreshCommand = 1101;
  static constexpr UINT kFillTimer = 1;

  explicit CMacAddressDlg(CWnd* pParent = nullptr);
  // Each adapter's text followed by "\r\n".
  static std::string BuildText();

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  void Fill();
  CEdit m_edit;
  CButton m_btnOK;
};
