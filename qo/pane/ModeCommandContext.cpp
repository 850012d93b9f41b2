/*
 * Carries out a pane frame's setting commands. A command is either passed on to the frame under
 * another number, or opens a dialog or property sheet made by class name. The editors work on
 * copies of the current settings, and an accepted result is copied once more before the pane
 * applies it. The column count takes the same route without a window.
 */
#include "qo/pane/ModeCommandContext.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "win/Dialog.h"
#include "qo/mode/ModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qoCommon/QoModal.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Messages.h"

namespace {

constexpr UINT kTickChartCommand = 7511;
constexpr UINT kSystemPageCommand = 6121;

// The sheets live with their pane types, above this folder: they are made by class name.
struct SheetCommand {
  UINT nID;
  const char* pClassName;
  // The sheet's kind of pages; -1 for all of them.
  int nPageKind;
  // OK alone counts, or any end but 0 (the option sheet hands its copy over on Cancel too).
  bool bOkOnly;
};
// Both chart commands open the same sheet class; the page kind, 0 or 1, decides which pages it
// shows.
constexpr SheetCommand kSheetCommands[] = {
    {ID_FRAME_KCHART_TYPE, "CKChartModeSheet", 0, true},
    {ID_FRAME_KCHART_CHARTS, "CKChartModeSheet", 1, true},
    {ID_FRAME_OPTION_SETTINGS, "COptionModeSheet", -1, false},
    {ID_FRAME_SIGNAL_SETTINGS, "CSignalModeSheet", -1, true},
};

// A new settings object of the source's pane type holding the source's values.
std::unique_ptr<CModeData> MakeWorkingCopy(const CModeData& src) {
  // The class comes from the source's mode id, so the copy has the source's real type. The result
  // is null when no class is registered for the id or the object made is not a CModeData.
  CRuntimeClass* pClass = GetModeDataClassTable()->GetClass(src.GetModeId());
  std::unique_ptr<CObject> object(pClass ? pClass->CreateObject() : nullptr);
  auto* data = DYNAMIC_DOWNCAST(CModeData, object.get());
  if (!data) return nullptr;
  // Released only after the cast succeeded; until then the first pointer frees an object of the
  // wrong type.
  object.release();
  std::unique_ptr<CModeData> copy(data);
  copy->Assign(src);
  copy->CopyFrom(src);
  return copy;
}

}  // namespace

// Read as the settings write it: the signal settings class lies above this folder.
bool CModeCommandContext::IsSignalSheetAllowed(const CModeData& data) {
  // The settings write their attributes into a scratch XML element and "ShowDB" is read back from
  // it. A missing attribute, "0" or text that is no number gives false; "1" gives true.
  CXmlDoc doc;
  doc.LoadStringA("<Mode/>");
  CAttrSetPtr set(CXmlAttrSet::Create(doc, TRUE));
  std::string value;
  return set && data.SaveAttrs(set.get(), 0) && set->GetAttrText("ShowDB", value) &&
         std::atoi(value.c_str()) != 0;
}

void CModeCommandContext::RunModeCommand(UINT nID) {
  if (!m_pFrame) return;
  switch (nID) {
    case ID_FRAME_TICK_CHART:
      m_pFrame->SendMessage(WM_COMMAND, kTickChartCommand, 0);
      return;
    case ID_FRAME_RESET_SYSTEM_PAGE:
      m_pFrame->SendMessage(WM_COMMAND, kSystemPageCommand, 0);
      return;
    case ID_FRAME_QUOTE_TITLES:
      RunDialog("CQuoteTitleDlg", nID);
      return;
    default:
      break;
  }
  for (const SheetCommand& command : kSheetCommands)
    if (command.nID == nID) RunSheet(command.pClassName, command.nPageKind, command.bOkOnly, nID);
}

void CModeCommandContext::RunSheet(const char* pClassName, int nPageKind, bool bOkOnly, UINT nID) {
  // Lives to the end of the function, so it spans the modal run and the handover to the pane.
  CDialogNestGuard guard;
  if (!guard.CanProceed(m_pFrame)) return;
  CPaneRecord* record = m_pFrame->GetRecord();
  CModeData* current = record ? record->GetCurrentModeData() : nullptr;
  if (!current) return;
  if (nID == ID_FRAME_SIGNAL_SETTINGS && !IsSignalSheetAllowed(*current)) return;
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(pClassName));
  auto* sheet = DYNAMIC_DOWNCAST(CModePropertySheet, object.get());
  if (!sheet) {
    QoLog().Write(QOLOG_INFO, "CModeCommandContext::RunModeCommand - %u: %s is not available", nID,
                  pClassName);
    return;
  }
  std::unique_ptr<CModeData> working = MakeWorkingCopy(*current);
  CModeData* edited = sheet->GetModeData();
  if (!working || !edited) return;
  sheet->m_pParentWnd = m_pFrame;
  // The sheet edits its own settings object, so the values are copied into that object instead of
  // passing it a pointer. This comes before the pages are selected.
  edited->Assign(*working);
  edited->CopyFrom(*working);
  if (nPageKind >= 0) sheet->SelectPages(nPageKind);
  // The settings may offer none of the kind's pages, or the program may not have them yet.
  if (sheet->GetPageCount() == 0) {
    QoLog().Write(QOLOG_INFO,
                  "CModeCommandContext::RunModeCommand - %u: no page of %s is available", nID,
                  pClassName);
    return;
  }
  sheet->SetShowDefaultButtons(0);
  const INT_PTR result = qoDoModal(sheet, 0, 1, 0);
  // IDCANCEL is 2, so Cancel is accepted for the option sheet and refused for the others, which
  // need IDOK.
  const bool accepted = bOkOnly ? result == IDOK : result != 0;
  if (!accepted) return;
  // This copy is freed on return, so ApplyModeData must not keep the pointer it is given.
  std::unique_ptr<CModeData> taken = MakeWorkingCopy(*edited);
  CPaneWnd* pane = m_pFrame->GetPane();
  if (taken && pane) pane->ApplyModeData(taken.get());
}

void CModeCommandContext::RunDialog(const char* pClassName, UINT nID) {
  CDialogNestGuard guard;
  if (!guard.CanProceed(m_pFrame)) return;
  CPaneRecord* record = m_pFrame->GetRecord();
  CModeData* current = record ? record->GetCurrentModeData() : nullptr;
  if (!current) return;
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(pClassName));
  auto* dialog = DYNAMIC_DOWNCAST(CDialog, object.get());
  // The interface does not derive from CObject, so it takes a dynamic_cast across the object. Both
  // pointers refer to the one object that the unique_ptr owns.
  auto* editor = dynamic_cast<IModeSettingDialog*>(object.get());
  if (!dialog || !editor) {
    QoLog().Write(QOLOG_INFO, "CModeCommandContext::RunModeCommand - %u: %s is not available", nID,
                  pClassName);
    return;
  }
  std::unique_ptr<CModeData> working = MakeWorkingCopy(*current);
  if (!working) return;
  // The dialog is given a raw pointer, so the working copy has to outlive the modal run.
  editor->SetModeData(m_pFrame, working.get());
  if (qoDoModal(dialog, 0, 1, 0) == 0 || !editor->GetModeData()) return;
  std::unique_ptr<CModeData> taken = MakeWorkingCopy(*editor->GetModeData());
  CPaneWnd* pane = m_pFrame->GetPane();
  if (taken && pane) pane->ApplyModeData(taken.get());
}

void CModeCommandContext::SetColumnCount(int nIndex) {
  CDialogNestGuard guard;
  if (!m_pFrame || !guard.CanProceed(m_pFrame)) return;
  CPaneRecord* record = m_pFrame->GetRecord();
  CModeData* current = record ? record->GetCurrentModeData() : nullptr;
  if (!current) return;
  const int mode = record->GetMode();
  // Only quote and ZAV panes take a column count; for other modes the command does nothing.
  if (mode != pane_modes::kQuoteMode && mode != pane_modes::kZAVMode) return;
  std::unique_ptr<CModeData> working = MakeWorkingCopy(*current);
  if (!working) return;
  // Index 0 gives one column and index 4 gives five. The range is not checked here, so callers
  // must keep to it.
  working->SetColumn(nIndex + 1);
  if (CPaneWnd* pane = m_pFrame->GetPane()) pane->ApplyModeData(working.get());
}
