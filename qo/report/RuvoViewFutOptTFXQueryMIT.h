#pragma once
// The edition's market-if-touched order page (觸價單): the tasks the trading model's task
// manager (CDealMgr::GetMITTaskMgr) holds for the selected futures and options account, in a
// virtual-mode grid (RuvoTFXQueryMITRec.h), newest first, each waiting one with a cancel button.
// The page sends no broker request: it asks the manager to report the account's tasks and
// follows the manager's changes through its task sink. The current prices follow the quotes of
// the rows' symbols; the grid exports to a CSV file.
//
// Threads: the manager calls the sink on any thread (a quote thread when a task fires). The sink
// reads only the account state the view keeps for it under a lock (never a window), builds task
// records and posts them to the view (QOT_MIT_TASK_LIST, the array's ownership with it); all
// task-list and grid work is done in the view's window procedure.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qo/report/RuvoTFXQueryMITRec.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/MITTaskSink.h"
#include "qoUI/QOIconButton.h"
#include "win/ToolTips.h"

class IMITHost2;

// Task list change from the sink to its view: wParam the kind (MIT_LIST_*), lParam a
// MITTaskRecordArray the view takes over.
constexpr UINT QOT_MIT_TASK_LIST = 1498;

struct MITTaskRecordArray {
  std::vector<std::unique_ptr<MITTaskRecord>> records;
};

class CRuvoViewFutOptTFXQueryMIT : public CViewTitleReport, public IMITTaskSink {
  DECLARE_DYNCREATE(CRuvoViewFutOptTFXQueryMIT)

 public:
  static constexpr UINT kTemplate = 909;
  static constexpr UINT kTitle = 37314;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kExportId = 745;
  static constexpr UINT kSecondCombo = 672;
  static constexpr int kFitMinWidth = 60;
  // Log names of the task query.
  static constexpr const char* kLogSource = "CRuvoViewFutOptTFXQueryMIT";
  static constexpr const char* kLogKind = "QueryTask";

  CRuvoViewFutOptTFXQueryMIT();
  ~CRuvoViewFutOptTFXQueryMIT() override;

  // ---- The view's operations ----
  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL IsAccountSyncView() override { return TRUE; }
  void SetQueryUiState(BOOL bEnable) override;
  BOOL MakeRequest() override { return FALSE; }
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  bool FillOrderAccount(COrder* pOrder) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;

  // ---- The grid's operations ----
  // The cancel button of column 0: 1 with its definition when the row's task can be cancelled.
  int GetButtonStateVirtual(int nColumn, int nAction, QuickButtonAction* pAction,
                            VIEW_ROW_DATA rowData) override;
  VIEW_ROW_DATA& GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return FALSE; }
  BOOL OnVirtualRowQuote(CStockKey* pKey, int nRow) override;
  // The rows of the symbol (its quote form) take the pool's price.
  BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) override;
  int GetRowCount() override { return static_cast<int>(m_display.size()); }
  // The text of a column of a row and the text colour it is drawn in.
  std::string GetCellText(int nRow, int nColumn, COLORREF* pTextColor);

  // ---- Own operations ----
  // Asks the task manager for the account's tasks (bReport: the user asked); its answer.
  int QueryTasks(BOOL bReport);
  void ReplaceTasks(std::vector<std::unique_ptr<MITTaskRecord>> records);
  // Takes the record (ownership passes only when 1 is answered).
  int InsertTask(std::unique_ptr<MITTaskRecord>& record);
  int UpdateTask(const MITTaskRecord& record);
  void ClearTasks();
  void ClearDisplay();
  void ShowTaskTime();
  static int BuildTaskRecord(MITTaskRecord& record, const COrder& order,
                             const MIT_TASK_TEXTS& texts, const std::string& key);
  int CancelTaskOfRow(const COrder& order);
  void SetDatePickersToYesterday();
  // The current prices of a symbol's rows from the pool; whether it had a key.
  BOOL RefreshSymbolRows(const std::string& strQuoteSymbol);
  // The sort order from the sort column and the header's direction.
  void RebuildSortOrder();
  BOOL ExportRows();

  // ---- IMITTaskSink ----
  void OnSinkReserved1() override {}
  void OnSinkReserved2(int, int, int) override {}
  int OnSinkReserved3() override { return 0; }
  int OnSinkReserved4(int) override { return 0; }
  std::string OnSinkReserved5() override { return std::string(); }
  int OnSinkReserved6(int, int, int) override { return 0; }
  int OnSinkReserved7(int, int) override { return 0; }
  int OnSinkReserved8(int, int, int) override { return 0; }
  int OnSinkReserved9() override { return 0; }
  int OnSinkReserved10(int, int) override { return 0; }
  int OnTaskListChanged(int nKind, const std::vector<const IMITTask*>& tasks,
                        const std::string& strAccount) override;

  // ---- State ----
  const std::vector<std::unique_ptr<MITTaskRecord>>& GetTasks() const { return m_tasks; }
  const std::vector<MITTaskRecord*>& GetDisplay() const { return m_display; }
  int GetSortColumn() const { return m_nSortColumn; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct SortEntry {
    int nDisplay;
    MITSortValue primary;
    MITSortValue secondary;
  };
  // What the sink may read of the view: the combo's selection and the request account.
  struct SinkState {
    bool bSelected = false;
    bool bRecord = false;
    std::string strSelected;
    std::string strRequest;
  };
  LRESULT OnTaskList(WPARAM wParam, LPARAM lParam);
  // The selection and request account as the sink sees them, taken again on the UI thread.
  void PublishSinkState();
  std::string SelectedAccountId() const;
  // The display index of a grid row (through the sort order); -1 outside.
  int DisplayIndexOfRow(int nRow) const;
  // A new virtual row and the display count; the rows rebuilt and the columns fitted.
  void InstallRows();
  void FitColumns();
  void Layout(int cx, int cy);
  int HitCancelButton(XTP_NM_REPORTRECORDITEM* pItem, const VIEW_ROW_DATA& data);
  IMITHost2* TaskMgr() const;

  std::vector<std::unique_ptr<MITTaskRecord>> m_tasks;  // newest first
  std::vector<MITTaskRecord*> m_display;
  std::vector<SortEntry> m_sortOrder;
  int m_nSortColumn = -1;
  int m_nSortColumn2 = -1;
  std::string m_strRequestAccount;
  bool m_bRequestAccountSet = false;
  bool m_bSinkAdded = false;

  mutable std::mutex m_sinkLock;
  SinkState m_sinkState;
  std::atomic<HWND> m_hSinkWnd{nullptr};

  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
