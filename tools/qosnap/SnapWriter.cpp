/*
 * Takes a picture of each visible top-level window and describes what is inside it in one JSON
 * file. WriteSnapshots gathers the handles, then for each window saves the PNG, lists the windows
 * inside and adds what split windows and tick panes say about their own layout. A map from handle
 * to place in the child list ties these steps together, so the listing has to run before the
 * layouts. Child rectangles are in the top window's coordinates. The JSON is written last, once
 * the pictures are saved.
 */
#include "SnapWriter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "qo/tick/TickPaneWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qoUI/QOSplitWnd.h"
#include "win/Dc.h"
#include "win/Snapshot.h"
#include "win/Wnd.h"
#include "win/WndEnum.h"

namespace {

BOOL CollectTopLevel(HWND hWnd, LPARAM lParam) {
  // lParam carries the caller's vector; returning TRUE asks for the next window, FALSE would end
  // the enumeration.
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
  return TRUE;
}

std::string WindowClass(HWND hWnd) {
  char buffer[256] = {};
  ::GetClassName(hWnd, buffer, sizeof(buffer));
  return buffer;
}

std::string WindowTitle(HWND hWnd) {
  const int length = ::GetWindowTextLength(hWnd);
  // One character more than the length, for the terminator GetWindowText writes; the resize to the
  // count it returns drops it again.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  text.resize(static_cast<size_t>(::GetWindowText(hWnd, text.data(), length + 1)));
  return text;
}

// The run-time class of a window object of ours; empty for a window without one.
std::string RuntimeName(HWND hWnd) {
  // FromHandlePermanent finds only objects already attached to a handle; FromHandle would make a
  // temporary CWnd and hide that the window has none.
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  CRuntimeClass* rc = wnd ? wnd->GetRuntimeClass() : nullptr;
  return rc && rc->m_lpszClassName ? rc->m_lpszClassName : "";
}

Json::Value RectValue(const RECT& rc) {
  Json::Value v(Json::arrayValue);
  v.append(rc.left);
  v.append(rc.top);
  v.append(rc.right);
  v.append(rc.bottom);
  return v;
}

// A rectangle in hFrom's client coordinates, in hTop's (the picture's).
RECT MapRect(HWND hFrom, HWND hTop, RECT rc) {
  ::MapWindowPoints(hFrom, hTop, reinterpret_cast<LPPOINT>(&rc), 2);
  return rc;
}

// A file name from the window's class: letters, digits, '-', '_' and '.'; others become '_'.
std::string PictureStem(const std::string& windowClass) {
  std::string stem;
  for (char c : windowClass) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    stem += plain ? c : '_';
  }
  // Class "#32770" gives "_32770". An empty name becomes "window", and a leading dot gets that
  // word in front, so the file is neither hidden nor named by its extension alone.
  if (stem.empty() || stem[0] == '.') stem = "window" + stem;
  return stem;
}

// Every window inside hTop, parents before their children, in creation order.
void ListChildren(HWND hTop, HWND hParent, int nParent, Json::Value& list,
                  std::map<HWND, int>& index) {
  for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    RECT rc{};
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, hTop, reinterpret_cast<LPPOINT>(&rc), 2);
    Json::Value item;
    // The list's size before the append is the place this item will take, so list[me] finds it
    // later and its children can name it as their parent.
    const int me = static_cast<int>(list.size());
    item["index"] = me;
    item["parent"] = nParent;
    item["class"] = WindowClass(h);
    item["type"] = RuntimeName(h);
    item["id"] = ::GetDlgCtrlID(h);
    item["visible"] = ::IsWindowVisible(h) ? true : false;
    item["rect"] = RectValue(rc);
    list.append(item);
    index[h] = me;
    ListChildren(hTop, h, me, list, index);
  }
}

// Split windows also tell where their layout puts each pane, and which window is there.
void AddLayouts(HWND hTop, Json::Value& list, const std::map<HWND, int>& index) {
  for (const auto& [h, i] : index) {
    auto* split = dynamic_cast<CQOSplitWnd*>(CWnd::FromHandlePermanent(h));
    if (!split) continue;
    Json::Value layout(Json::arrayValue);
    for (int pane = 0; pane < split->GetPaneCount(); ++pane) {
      Json::Value entry;
      entry["rect"] = RectValue(MapRect(h, hTop, split->GetPaneRect(pane)));
      CWnd* wnd = split->GetPaneWnd(pane);
      const auto found = wnd ? index.find(wnd->GetSafeHwnd()) : index.end();
      // -1 stands for a pane without a window, and for one whose window is not inside hTop.
      entry["window"] = found == index.end() ? -1 : found->second;
      layout.append(entry);
    }
    list[i]["layout"] = layout;
  }
}

// Tick panes also tell where their own layout puts each visible child for the pane's present
// size, and which window stands there; the check compares that with the children's rectangles.
void AddTickLayouts(HWND hTop, Json::Value& list, const std::map<HWND, int>& index) {
  const auto windowIndex = [&](CWnd* wnd) {
    const auto found = wnd && wnd->GetSafeHwnd() ? index.find(wnd->GetSafeHwnd()) : index.end();
    return found == index.end() ? -1 : found->second;
  };
  for (const auto& [h, i] : index) {
    auto* pane = dynamic_cast<CTickPaneWnd*>(CWnd::FromHandlePermanent(h));
    CTickModeData* settings = pane ? pane->GetTickModeData() : nullptr;
    // Covers both cases: the window is no tick pane, or the pane has no settings to take a layout
    // from.
    if (!settings) continue;
    const int layout = settings->GetPageType();
    CRect client;
    pane->GetClientRect(&client);
    CClientDC dc(pane);
    const CTickPaneWnd::LayoutRects rects = pane->CalcLayout(&dc, layout, client);
    Json::Value entry;
    entry["layout"] = layout;
    entry["ready"] = pane->IsUpdatePending() ? true : false;
    entry["placed"] = rects.bPlaced ? true : false;
    Json::Value slots(Json::arrayValue);
    for (int slot = 0; slot < 3; ++slot) {
      // A negative number marks a slot without a child. Such slots are left out, so with slot 1
      // empty the array holds slots 0 and 2, and "slot" tells which is which.
      const int child = pane->GetVisibleSlot(slot);
      if (child < 0) continue;
      Json::Value item;
      item["slot"] = slot;
      item["classIndex"] = child + 1;
      item["rect"] = RectValue(MapRect(h, hTop, rects.slots[slot]));
      item["window"] = windowIndex(pane->GetChild(child));
      slots.append(item);
    }
    entry["slots"] = slots;
    // Without a tab rectangle both keys are left out rather than written empty.
    if (!rects.tab.IsRectEmpty()) {
      entry["tab"] = RectValue(MapRect(h, hTop, rects.tab));
      entry["tabWindow"] = windowIndex(pane->GetTabBar());
    }
    list[i]["tickLayout"] = entry;
  }
}

bool WriteJson(const std::string& path, const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = " ";
  builder["emitUTF8"] = true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
  writer->write(value, &out);
  out << "\n";
  // The flush brings out write errors still waiting in the buffer; a file that could not be opened
  // also ends up as false here.
  return static_cast<bool>(out.flush());
}

}  // namespace

int WriteSnapshots(const std::string& folder, const Json::Value& run, std::string* error) {
  std::error_code ec;
  // An existing folder is no error. One that can't be made shows when the first file in it fails
  // to save.
  std::filesystem::create_directories(folder, ec);
  std::vector<HWND> tops;
  ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&tops));

  Json::Value root;
  root["run"] = run;
  root["windows"] = Json::Value(Json::arrayValue);
  std::set<std::string> used;
  int written = 0;
  for (HWND hTop : tops) {
    // FromHandle also wraps windows that have no object of ours, so they can be pictured too.
    CWnd* top = CWnd::FromHandle(hTop);
    if (!top || !::IsWindowVisible(hTop)) continue;
    // Paints still due (a busy loop may not have had an idle moment for them) are done now.
    ::RedrawWindow(hTop, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const win::CSurface picture = win::SnapshotWindow(top);
    if (picture.IsEmpty()) continue;
    const std::string cls = WindowClass(hTop);
    const std::string stem = PictureStem(cls);
    std::string name = stem + ".png";
    // Two windows may share a class, or differ only in characters PictureStem replaced: the second
    // Frame becomes Frame-2.png, the third Frame-3.png.
    for (int n = 2; used.count(name); ++n) name = stem + "-" + std::to_string(n) + ".png";
    used.insert(name);
    const std::string path = (std::filesystem::path(folder) / name).string();
    if (!win::SaveSurfacePng(picture, path)) {
      if (error) *error = "cannot write " + path;
      // Pictures saved before this one stay in the folder, but this run writes no windows.json for
      // them.
      return -1;
    }
    Json::Value item;
    item["file"] = name;
    item["class"] = cls;
    item["type"] = RuntimeName(hTop);
    item["title"] = WindowTitle(hTop);
    item["width"] = picture.Width();
    item["height"] = picture.Height();
    Json::Value children(Json::arrayValue);
    // New for each top-level window, so child indexes start at 0 in each picture.
    std::map<HWND, int> index;
    ListChildren(hTop, hTop, -1, children, index);
    AddLayouts(hTop, children, index);
    AddTickLayouts(hTop, children, index);
    item["children"] = children;
    root["windows"].append(item);
    ++written;
  }
  const std::string sidecar = (std::filesystem::path(folder) / "windows.json").string();
  if (!WriteJson(sidecar, root)) {
    if (error) *error = "cannot write " + sidecar;
    return -1;
  }
  return written;
}
