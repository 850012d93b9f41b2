/*
 * Runs two modal edits of the shared CSysParam object: the parameters sheet, and the colour rows
 * of symbol categories or quote fields. RunSysParamCommand leaves the writing of settings to the
 * sheet's pages and then saves them, while RunColorCommand builds the rows, defaults and palettes
 * itself and writes the result back as one text. Both return before saving unless the dialog ends
 * with IDOK. The colour texts come in through ColorListValues and go out through ColorListText, so
 * the two must keep the same format.
 */
#include "qo/services/SysParamCommands.h"

#include "qo/base/FrameCommands.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/QovCommands.h"
#include "qo/base/StockMgrLink.h"
#include "qo/services/ColorRowDlg.h"
#include "qo/services/SysParam.h"
#include "qo/services/SysParamDlgSite.h"
#include "qo/services/SysparamDlg.h"
#include "qoCommon/QoModal.h"
#include "qoCommon/QoCommon.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Module.h"

#include <cstdlib>

namespace {

constexpr UINT kSysParamCaption = 60090;
constexpr UINT kNotAvailableString = 43695;
constexpr int kPaletteSize = 64;
// The colour-scheme slots of the first six symbol categories' defaults, three per row.
constexpr int kSymbolDefaultSlots[6][3] = {{389, 390, 391}, {392, 393, 394}, {410, 411, 412},
                                           {413, 414, 415}, {416, 417, 418}, {419, 420, 421}};

// The values of a colour list text ("count,v1,v2,..."), without the count; empty for a text
// that is not such a list.
std::vector<int> ColorListValues(const std::string& text) {
  std::vector<int> values;
  size_t start = 0;
  bool first = true;
  // After a trailing comma start equals the size, so the loop runs once more, meets an empty piece
  // and rejects the text: "2,10,20" gives {10, 20}, but "2,10," gives an empty list.
  while (!text.empty() && start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string piece = text.substr(start, comma - start);
    char* end = nullptr;
    const long v = std::strtol(piece.c_str(), &end, 10);
    if (piece.empty() || *end != '\0') return {};
    if (!first) values.push_back(static_cast<int>(v));
    first = false;
    start = comma + 1;
  }
  return values;
}

// Writes the form that ColorListValues reads back: {1, 2, 3} becomes "3,1,2,3", and an empty list
// becomes "0".
std::string ColorListText(const std::vector<int>& values) {
  std::string text = std::to_string(values.size());
  for (int v : values) text += "," + std::to_string(v);
  return text;
}

}  // namespace

BOOL RunSysParamCommand(ISysParamDlgSite& site, CWnd* pOwner) {
  CSysParam* params = GetSysParam();
  if (!params) return FALSE;
  // Read before the dialog runs, because the general page writes the new value into the same
  // object on OK. Both readings are reduced to 0 or 1 so that they compare as flags.
  const int byAccount = params->GetSaveSettingByAcc() ? 1 : 0;
  CSysparamDlg dlg(win::LoadStringText(kSysParamCaption), site, pOwner, 0);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;
  if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, QOC_RELOAD_ACCELERATORS, 0);
  params->SaveAndNotify();
  const int now = params->GetSaveSettingByAcc() ? 1 : 0;
  if (now != byAccount) site.MoveUserFolder(now);
  return TRUE;
}

BOOL RunColorCommand(ISysParamDlgSite& site, CWnd* pOwner, BOOL bFields) {
  CSysParam* params = GetSysParam();
  std::vector<CColorRow> rows;
  std::vector<std::pair<std::string, std::vector<int>>> groups;
  if (!bFields) {
    if (const StockInfoArray* records = CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES)) {
      for (size_t i = 0; i < records->size(); ++i) {
        CColorRow row;
        row.name = (*records)[i].size() > 1 ? (*records)[i][1] : std::string();
        // A category is identified by its position in the record array, a field further down by
        // its number in the title manager's table.
        row.id = static_cast<int>(i);
        rows.push_back(row);
      }
    }
  } else if (IStockMgrLink* hub = GetStockMgrLink()) {
    if (CQOTitleMgr* titles = hub->GetTitleMgr()) {
      for (int field : titles->GetFieldTable()) {
        CColorRow row;
        char name[260] = {};
        if (titles->GetFieldName(field, name)) row.name = name;
        row.id = field;
        rows.push_back(row);
      }
      for (const std::string& group : titles->GetFieldGroupNames()) {
        std::vector<int> fields;
        titles->GetFieldGroupContent(group, fields);
        groups.emplace_back(group, fields);
      }
    }
  }
  // Past this check params is used without a test, and there is at least one row to hand to the
  // dialog.
  if (!params || rows.empty()) {
    QoLog().Write(QOLOG_INFO, "RunColorCommand: no %s to colour",
                  bFields ? "quote fields" : "symbol categories");
    qoShowMessage(pOwner ? pOwner->GetSafeHwnd() : nullptr, kNotAvailableString,
                  MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }

  // The rows' defaults, then the stored list when it fits the rows.
  IColorScheme* scheme = site.GetColorScheme();
  std::vector<std::array<int, 3>> defaults;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A field starts with -1 in all three places, a symbol category with white (16777215), 0, 0.
    // The first six categories then take their three colours from the scheme when there is one.
    std::array<int, 3> d = bFields ? std::array<int, 3>{-1, -1, -1}
                                   : std::array<int, 3>{16777215, 0, 0};
    if (!bFields && i < 6 && scheme)
      for (int c = 0; c < 3; ++c)
        d[static_cast<size_t>(c)] = static_cast<int>(scheme->GetColor(kSymbolDefaultSlots[i][c]));
    defaults.push_back(d);
  }
  const std::vector<int> stored =
      ColorListValues(bFields ? params->GetFieldColor() : params->GetSymbolColor());
  // The stored list is taken whole or not at all: 8 rows need exactly 24 values, and row 2 then
  // reads values 6 to 8. After a change in the number of rows the sizes differ and the defaults
  // are shown.
  const bool useStored = stored.size() == 3 * rows.size();
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t c = 0; c < 3; ++c) rows[i].values[c] = useStored ? stored[3 * i + c] : defaults[i][c];

  CSymbolColorDlg symbolDlg(pOwner);
  CFieldColorDlg fieldDlg(pOwner);
  // The cast gives both branches a common base type, without which the conditional could not yield
  // one reference.
  CColorRowDlg& dlg = bFields ? static_cast<CColorRowDlg&>(fieldDlg) : symbolDlg;
  dlg.SetRows(static_cast<int>(rows.size()), rows.data());
  dlg.SetRowDefaults(defaults);
  fieldDlg.SetGroups(groups);
  for (int j = 0; j < 3; ++j) {
    // Zeroed first, so the palette is black when there is no scheme to fill it.
    COLORREF colors[kPaletteSize] = {};
    if (scheme) scheme->LoadSelectSymbolColors(kPaletteSize, colors, j);
    dlg.SetPalette(j, kPaletteSize, colors, j == 0 ? 16777215 : 0);
  }
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;

  std::vector<int> values;
  // Flattened row by row, three values each, which is the order that the stored list and
  // ApplyColors expect.
  for (const CColorRow& row : dlg.GetRows()) values.insert(values.end(), row.values.begin(), row.values.end());
  if (bFields)
    params->SetFieldColor(ColorListText(values));
  else
    params->SetSymbolColor(ColorListText(values));
  params->SaveAndNotify();
  site.ApplyColors(bFields, values);
  QOVCall("", -1, QOV_CMD_COLORS_CHANGED, "");
  return TRUE;
}
