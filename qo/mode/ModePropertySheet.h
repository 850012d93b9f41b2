#pragma once
// Bases of the mode sheets (the settings sheet of each pane type) and of their pages.
//
// A mode sheet is single-instance per kind across the user's processes: its GUID text names a
// mutex and a registered message; a sheet made while another of its kind is open tells that
// one to cancel. The sheet's caption comes from the pane type's name, its buttons are reduced
// to OK and Cancel, and the restore-defaults (5052) and save-as-defaults (5051) buttons sit at
// the right end of the tab row.

#include <functional>
#include <memory>
#include <string>

#include "qoUI/QOIconButton.h"
#include "win/PropertySheet.h"

class CModeData;

class CModePropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CModePropertyPage)

 public:
  explicit CModePropertyPage(UINT nIDTemplate);
  ~CModePropertyPage() override;

  // The page's sheet.
  CWnd* GetParentWnd() const;
  int IsInitialized() const { return m_bInitialized; }

  BOOL OnInitDialog() override;
  void OnDestroy() override;
  // Does nothing here; each page applies through SaveToModeData in OnOK or OnApply.
  void OnOK() override;

  // Stores the controls into the sheet's working settings; FALSE for an invalid value.
  virtual BOOL SaveToModeData();
  virtual void StorePageFields();
  virtual void FetchPageFields();
  virtual void LoadFromModeData();
  virtual void ReadFields(CModeData* pData);
  virtual void WriteFields(CModeData* pData);

  // An etched line through the middle of the placeholder control nID, from its left edge to the
  // page's right margin, where the pages draw their separators.
  static void DrawSeparator(CDC* pDC, CDialog* pPage, UINT nID);
  // Moves the selected entry of a check list by nDelta places, with its text, item data and
  // check mark; the new index, or -1 when there is no selection or no place to go.
  static int MoveCheckListEntry(CCheckListBox& list, int nDelta);
  // Moves entry nSel of the available list (text and item data) into the chosen check list,
  // checked and selected, right after the chosen list's selection; the available list then
  // selects the entry in its place. The new index in the chosen list.
  static int TakeIntoCheckList(CListBox& avail, int nSel, CCheckListBox& chosen);
  // A page's Add between the two lists: without a selection in the available list it asks for
  // one (message 43500); an entry the chosen list already holds turns Add off; otherwise the
  // entry moves over (TakeIntoCheckList). TRUE when it moved.
  BOOL AddSelectedToCheckList(CListBox& avail, CCheckListBox& chosen, CWnd& add);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A rectangle given in dialog units, in pixels of this page.
  CRect Dlu(int l, int t, int r, int b) const;

 private:
  int m_bInitialized = 0;
};

class CModePropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CModePropertySheet)

 public:
  // The mutex and its error code right after creation (183: a sheet of the kind is open).
  struct CMutexHolder {
    int m_nError = 0;
    HANDLE m_hMutex = nullptr;
  };

  static constexpr UINT kRestoreDefaultsId = 5052;
  static constexpr UINT kSaveAsDefaultsId = 5051;
  // Hidden mnemonic buttons of the concrete sheets: id - 1115 is the page they activate.
  static constexpr UINT kFirstJumpId = 1115;

  CModePropertySheet(LPCSTR lpszGuid, CWnd* pParentWnd, int nModeId);
  ~CModePropertySheet() override;

  void SetShowDefaultButtons(int bShow) { m_bShowDefaultButtons = bShow; }
  int GetShowDefaultButtons() const { return m_bShowDefaultButtons; }
  int GetModeId() const { return m_nModeId; }
  UINT GetSheetMessage() const { return m_nSheetMsg; }
  const CMutexHolder* GetMutexHolder() const { return m_pMutex.get(); }

  BOOL ValidatePages();
  BOOL ConfirmSaveAsDefault();
  CTabCtrl* GetTabControl();
  LRESULT OnSheetRequest(WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog() override;
  void ArrangeButtons();
  void AddDefaultButtons();

  // Slot order as the sheets rely on.
  virtual BOOL RestoreDefaults();
  virtual BOOL SaveAsDefaults();
  // The working settings; here one empty settings object shared by every sheet.
  virtual CModeData* GetModeData();
  // Shows only the pages of a kind (the K-line sheet's chart-type and chart pages); the base
  // keeps every page.
  virtual void SelectPages(int /*nKind*/) {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // What the concrete sheets share for their default buttons. The copy runs from the second
  // argument into the first; without one, CModeData::CopyFrom.
  using CopyFn = std::function<void(CModeData& dst, const CModeData& src)>;
  // Asks (No: FALSE), copies the default settings of the sheet's pane type into the working
  // settings, ApplyDefaults, reloads the initialised pages.
  BOOL RestoreDefaultsInto(CModeData& working, const CopyFn& copy = nullptr);
  // Validates the pages and asks (refusal: FALSE), copies the working settings into the default
  // settings of the pane type, marks them set up and writes def.xml; the write's result.
  BOOL SaveDefaultsFrom(const CModeData& working, const CopyFn& copy = nullptr);
  // LoadFromModeData of every initialised mode page.
  void ReloadPages();
  // Activates page (nID - 1115) for a hidden mnemonic button; FALSE for other ids.
  BOOL OnJumpToPage(UINT nID);

 private:
  void InitSingleInstance(LPCSTR lpszGuid);
  void CancelOpenSheet();

  std::unique_ptr<CMutexHolder> m_pMutex;
  UINT m_nSheetMsg = 0;
  CQOIconButton m_btnRestore;
  CQOIconButton m_btnSave;
  std::string m_strRestoreCaption;
  std::string m_strSaveCaption;
  int m_bShowDefaultButtons = 1;
  int m_nModeId = 0;
};
