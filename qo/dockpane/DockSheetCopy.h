#pragma once
// How the dock panes' settings sheets copy between their working settings and the default
// settings: most keep the destination's own flags (pane-settings mark, default faces, the
// user's font, list and symbol choices, trade-bar sync) and take the font and the class's own
// fields; the user pane takes its own fields alone.

class CModeData;

namespace dock_sheet {

// The source's font and the class's own fields; every other base field of the destination stays.
void CopyFontAndOwnFields(CModeData& dst, const CModeData& src);
// The class's own fields; every base field of the destination, its font included, stays.
void CopyOwnFields(CModeData& dst, const CModeData& src);

}  // namespace dock_sheet
