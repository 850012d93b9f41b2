#pragma once
// The history-data scheduler's dialog (template 379, modeless, owned by the frame manager): the
// exchanges and symbol types in a task panel, the chosen type's schedule groups in a list with
// their window, last and next run, state, a menu button and a progress bar each; and the two
// dialogs that change a group's window (template 380) and every group's policy (template 381).
// The dialog object owns the scheduler.

#include <memory>
#include <string>
#include <vector>

#include "qo/app/HistScheduler.h"
#include "qo/session/SizedListCtrl.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/Button.h"
#include "toolkit/TaskPanel.h"
#include "win/Controls.h"
#include "win/Dialog.h"

// The list of the groups: per row a progress bar (6800 + row) over the progress column and a
// menu button (6850 + row) over the button column, kept over their cells.
class CPrgListCtrl : public CSizedListCtrl {
 public:
  static constexpr UINT kFirstBarId = 6800;
  static constexpr UINT kFirstButtonId = 6850;
  static constexpr UINT kButtonBitmap = 97;

  ~CPrgListCtrl() override;
  // Makes the bar and the button of every row that has none.
  void CreateRowControls();
  // Mode 1: the bar's range becomes 0..value; else its position becomes value.
  void SetBar(int nRow, int nMode, int nValue);
  CProgressCtrl* GetBar(int nRow) const;
  CQOIconButton* GetButton(int nRow) const;
  void SetButtonColumn(int nCol) { m_nButtonColumn = nCol; }
  void SetProgressColumn(int nCol) { m_nProgressColumn = nCol; }
  int GetButtonColumn() const { return m_nButtonColumn; }
  BOOL DeleteAllItems() override;
  // The rows keep the scheduler's order (each row's bar and button go by its place): a header
  // click sorts nothing.
  void OnHeaderClick(int nCol, BOOL bRight) override { CListCtrl::OnHeaderClick(nCol, bRight); }

 protected:
  void OnScrolled() override { PlaceRowControls(); }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void PlaceRowControls();
  void DestroyRowControls();

  int m_nButtonColumn = 5;
  int m_nProgressColumn = 6;
  std::vector<std::unique_ptr<CProgressCtrl>> m_bars;
  std::vector<std::unique_ptr<CQOIconButton>> m_buttons;
};

// The task panel of the exchanges: a caption folds its group and clicks its selected item.
class CScheduleTaskPanel : public CXTPTaskPanel {
 protected:
  void OnLButtonUp(UINT nFlags, CPoint point) override;
};

class CHistScheduleDlg : public CDialog, public IHistScheduleView {
  DECLARE_DYNAMIC(CHistScheduleDlg)

 public:
  static constexpr UINT kTemplateId = 379;
  static constexpr UINT kTaskPanelId = 6662;
  static constexpr UINT kListId = 6663;
  static constexpr UINT kSettingsButton = 6664;
  static constexpr int kTaskItemBase = 10100;
  static constexpr int kTaskItemExchStep = 40;
  // The group menu (menu 1944).
  enum : UINT {
    kMenuId = 1944,
    kUpdateNow = 1945,
    kCancelRun = 1946,
    kEnable = 1947,
    kDisable = 1948,
    kChangeWindow = 1949
  };

  explicit CHistScheduleDlg(CWnd* pParent = nullptr);
  ~CHistScheduleDlg() override;

  // The scheduler, made and loaded the first time, and its thread; the window when it has none.
  BOOL OpenScheduler();
  void CloseScheduler();
  void ReloadScheduler(const std::string& text);
  CHistScheduler* GetScheduler() const { return m_pScheduler.get(); }
  HWND GetScheduleWnd() override { return m_hWnd; }

  CScheduleTaskPanel& GetTaskPanel() { return m_taskPanel; }
  CPrgListCtrl& GetList() { return m_list; }
  // The symbol node the list shows; null before one was chosen.
  CHistSchNode* GetShownSymbol() const { return m_pShown; }
  // The group of a row; null outside the list.
  CHistSchGroup* GetRowGroup(int nRow) const;
  // The row of a group that is listed there; -1 otherwise.
  int FindRow(const CHistSchGroup* pGroup) const;
  // The text of a column of a group's row (0 name ... 4 state).
  static std::string RowText(const CHistSchGroup& group, int nColumn);
  // The menu of a row at a screen point and the command chosen (run at once); 0 for none.
  UINT ShowGroupMenu(int nRow, CPoint ptScreen);
  // Which commands of the menu a group allows.
  static BOOL IsCommandEnabled(const CHistSchGroup& group, UINT nCommand);
  void RunGroupCommand(CHistSchGroup* pGroup, UINT nCommand);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The time and settings dialogs; overridable so tests can answer them.
  virtual INT_PTR RunTimeDialog(CHistSchGroup* pGroup, BOOL bEnable);
  virtual INT_PTR RunSettingsDialog();

 private:
  void FillTaskPanel();
  void ShowSymbol(CHistSchNode* pSymbol);
  void FillRows();
  void RefreshRow(CHistSchGroup* pGroup, BOOL bNextStart);
  LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
  void OnProgress(WPARAM wParam, LPARAM lParam);
  void OnRunEnded(WPARAM wParam, LPARAM lParam);

  std::unique_ptr<CHistScheduler> m_pScheduler;
  CScheduleTaskPanel m_taskPanel;
  CPrgListCtrl m_list;
  CButton m_btnSettings;
  CButton m_btnClose;
  CHistSchNode* m_pShown = nullptr;
};

// Template 380: one group's daily window, inside its configured window.
class CHistTimeDlg : public CDialog {
  DECLARE_DYNAMIC(CHistTimeDlg)

 public:
  static constexpr UINT kTemplateId = 380;
  static constexpr UINT kTitleText = 6665;
  static constexpr UINT kAllowedText = 6666;
  static constexpr UINT kChosenText = 6667;
  static constexpr UINT kStartPicker = 6668;
  static constexpr UINT kEndPicker = 6669;

  CHistTimeDlg(CWnd* pParent, CHistSchGroup* pGroup, BOOL bEnable);
  // Accepts a window (minutes since midnight) inside the configured one with its start before
  // its end; the group then takes it. FALSE (string 37121 shown) otherwise.
  BOOL Apply(int nStartMinutes, int nEndMinutes);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CHistSchGroup* m_pItem;
  BOOL m_bEnable;
  SYSTEMTIME m_StartTime{};  // what the pickers show and gave back (hour and minute)
  SYSTEMTIME m_EndTime{};
  CStatic m_title;
  CStatic m_allowed;
  CStatic m_chosen;
  CDateTimeCtrl m_start;
  CDateTimeCtrl m_end;
  CButton m_btnOk;
  CButton m_btnCancel;
};

// Template 381: every group's policy at once, and one window for the checked ones.
class CHistTaskSelectDlg : public CDialog {
  DECLARE_DYNAMIC(CHistTaskSelectDlg)

 public:
  static constexpr UINT kTemplateId = 381;
  static constexpr UINT kGroupList = 6670;
  static constexpr UINT kDefaultsButton = 6671;
  static constexpr UINT kAllButton = 6672;
  static constexpr UINT kNoneButton = 6673;
  static constexpr UINT kStartPicker = 6668;
  static constexpr UINT kEndPicker = 6669;
  static constexpr DWORD kButtonStyle = 0x1010;  // the toolkit's look of all five buttons
  // The window the pickers start with: 23:00 to 06:00 of the next day.
  static constexpr int kDefaultStartMinutes = 23 * 60;
  static constexpr int kDefaultEndMinutes = 6 * 60;

  CHistTaskSelectDlg(CWnd* pParent, CHistScheduler* pScheduler);
  // A checked group's run window from the chosen window and its own (minutes since midnight,
  // an end before its start on the next day): starts at the later start; ends at the chosen end
  // when the group's window reaches past it and the run starts before it, else at the group's
  // end. Each window lies on the day it starts. The text is "HH:MM-HH:MM", an end in the hour
  // after midnight written as hour 24.
  static std::string ClipWindow(int nFrom, int nTo, int nTaskFrom, int nTaskTo);
  // The chosen end in minutes from the start's midnight: on the next day when its hour is
  // before the start's.
  static int ChosenEnd(int nFrom, int nTo);
  const std::vector<CHistSchGroup*>& GetGroups() const { return m_groups; }
  CCheckListBox& GetGroupList() { return m_list; }
  // The checked groups take the window (clipped to each one's configured window) and policy 1,
  // the others policy 0; every run is cancelled. FALSE (string 37121 shown) when the window's
  // start is not before its end.
  BOOL Apply(int nStartMinutes, int nEndMinutes);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CHistScheduler* m_pScheduler;
  std::vector<CHistSchGroup*> m_groups;
  CCheckListBox m_list;
  CXTButton m_btnDefaults;
  CXTButton m_btnAll;
  CXTButton m_btnNone;
  CDateTimeCtrl m_start;
  CDateTimeCtrl m_end;
  CXTButton m_btnOk;
  CXTButton m_btnCancel;
};
