#pragma once
// Two small modal dialogs (template 357) that show the progress of a long job in a bar (control
// 1310) and a label (control 1151) ending in the percentage. CProgressDlg is driven by its owner;
// CBackProcProgressDlg starts the quote engine's background processing of a symbol list and
// follows it through the engine's data notices.

#include <cstdint>
#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

// To the owner of a progress dialog: wParam 1 the job finished, 2 the user cancelled.
constexpr UINT QOM_PROGRESS_END = 1450;
constexpr WPARAM QO_PROGRESS_FINISHED = 1;
constexpr WPARAM QO_PROGRESS_CANCELLED = 2;

// The record of the engine's background-processing notice (type 26), as it comes in lParam.
struct BackProcStatusRecord {
  int32_t nTotal;
  int32_t nDone;
  int32_t nRequestId;
  int32_t nFinished;
};
static_assert(sizeof(BackProcStatusRecord) == 16);

// The label's text before its first ":" (a ":" at the very start does not count), then ": " and
// the percentage, with "%" behind it when bPercentSign is set.
std::string ProgressLabelText(const std::string& label, int nPercent, BOOL bPercentSign);

class CProgressDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 357;
  static constexpr UINT kProgressId = 1310;
  static constexpr UINT kLabelId = 1151;

  explicit CProgressDlg(CWnd* pOwner);
  CProgressDlg(int nTotal, CWnd* pOwner);

  // Bar and label at done / total; at done = total the owner hears that the job finished and
  // the dialog closes with OK. Nothing without a window or a total.
  void SetProgress(int nDone);
  int GetTotal() const { return m_nTotal; }
  CProgressCtrl& GetProgressCtrl() { return m_progress; }

 protected:
  BOOL OnInitDialog() override;
  // The owner hears of the cancel first.
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CWnd* m_pOwner = nullptr;  // not owned
  CProgressCtrl m_progress;
  int m_nTotal = 0;
  CStatic m_label;
  CButton m_btnCancel;
};

class CBackProcProgressDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 357;
  static constexpr UINT kProgressId = 1310;
  static constexpr UINT kLabelId = 1151;

  explicit CBackProcProgressDlg(CWnd* pOwner);
  CBackProcProgressDlg(int nTotal, CWnd* pOwner);

  // Starts the engine's processing of every item of the comma list; the engine's result.
  int Start(const char* pszList);
  int GetRequestId() const { return m_nRequestId; }
  int GetTotal() const { return m_nTotal; }
  CProgressCtrl& GetProgressCtrl() { return m_progress; }

 protected:
  BOOL OnInitDialog() override;
  // Registers with the market-data hub for its notices; -1 when it cannot.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Aborts the engine's job first.
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnStatus(const BackProcStatusRecord* pRecord);
  void UpdateProgress(int nDone);

  CWnd* m_pOwner = nullptr;  // not owned
  CProgressCtrl m_progress;
  int m_nTotal = 0;
  int m_nRequestId = 0;
  CStatic m_label;
  CButton m_btnCancel;
};
