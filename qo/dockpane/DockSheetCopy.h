#pragma once
// How the dock panes' settings sheets copy between their working settings and the default
// settings: most keep the destination's own flags (pane-settings mark, default faces, the
// user's font, list and symbol choices, trade-bar sync) and take the font and the class's own
// fields; the user pane takes its own fields alone.

#include "win/Types.h"

class CModeData;
class CWnd;
struct CRuntimeClass;

namespace dock_sheet {

// The source's font and the class's own fields; every other base field of the destination stays.
void CopyFontAndOwnFields(CModeData& dst, const CModeData& src);
// The class's own fields; every base field of the destination, its font included, stays.
void CopyOwnFields(CModeData& dst, const CModeData& src);

// ---- Sheets whose defaults must be of their own class (quick report, effect) ----
// The restore question (string 36044 with 5052), the sheet as owner; FALSE on No.
BOOL AskRestoreDefaults(CWnd* pSheet);
// The default settings of the pane type when they are of that class; null otherwise.
CModeData* DefaultsOfClass(int nModeId, const CRuntimeClass* pClass);
// Marks the defaults as set up and writes def.xml; the write's result.
BOOL StoreDefaults(CModeData& defaults);

}  // namespace dock_sheet
