#include "qo/dockpane/DockSheetCopy.h"

#include <string>

#include "qo/mode/ModeData.h"

namespace dock_sheet {

void CopyFontAndOwnFields(CModeData& dst, const CModeData& src) {
  if (&dst == &src) return;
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

}  // namespace dock_sheet
