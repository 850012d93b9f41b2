/*
 * Moves settings between a sheet's working copy and the stored defaults, and handles the restore
 * question and the write of def.xml. Both copy functions let CopyFrom overwrite the destination,
 * then put its saved base part back. A sheet looks up the defaults, changes them in place and then
 * stores them.
 */
#include "qo/dockpane/DockSheetCopy.h"

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/mode/ModeData.h"
#include "qo/mode/ModeDataStore.h"
#include "qo/mode/ModePropertySheet.h"
#include "win/Module.h"

namespace dock_sheet {

void CopyFontAndOwnFields(CModeData& dst, const CModeData& src) {
  if (&dst == &src) return;
  // Copies the base part alone, so Assign below can undo CopyFrom's base changes without touching
  // the class's own fields.
  const CModeData kept(dst);
  dst.CopyFrom(src);
  dst.Assign(kept);
  dst.SetFontSize(src.GetFontSize());
  dst.SetTextFontFace(src.GetTextFontFace());
  dst.SetDigitFontFace(src.GetDigitFontFace());
}

void CopyOwnFields(CModeData& dst, const CModeData& src) {
  if (&dst == &src) return;
  const CModeData kept(dst);
  dst.CopyFrom(src);
  dst.Assign(kept);
}

BOOL AskRestoreDefaults(CWnd* pSheet) {
  constexpr UINT kConfirmFormat = 36044;
  const std::string text =
      FillFirstTextSlot(win::LoadStringText(kConfirmFormat),
                        win::LoadStringText(CModePropertySheet::kRestoreDefaultsId));
  return ShowMessageBox(pSheet, text.c_str(), MB_YESNO) == IDNO ? FALSE : TRUE;
}

CModeData* DefaultsOfClass(int nModeId, const CRuntimeClass* pClass) {
  IModeDataStore* store = GetDefaultModeDataStore();
  CModeData* defaults = store ? store->GetModeData(nModeId) : nullptr;
  // IsKindOf also accepts a derived class.
  if (!defaults || !pClass || !defaults->IsKindOf(pClass)) return nullptr;
  return defaults;
}

BOOL StoreDefaults(CModeData& defaults) {
  defaults.SetPaneSettings(TRUE);
  return GetUserFolders()->SaveDefXml(GetUserFolders()->GetDataFolder());
}

}  // namespace dock_sheet
