// The screenshot check: qosnap starts the client on the simulated market, logs in, opens a page
// and lets the market run; its picture of the main frame must show the page drawn (not one flat
// colour), and the page's pane windows must sit at the rectangles of the page's layout.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>
#include <pugixml.hpp>

#include "support/TestEnv.h"
#include "win/Geometry.h"
#include "win/Snapshot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs qosnap and returns its exit status (-1 when it did not run or end normally). Its private
// folder goes below this test's scratch folder.
int RunQoSnap(const std::vector<std::string>& args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("TMPDIR=" + QoTestScratch().string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> line = {QOSNAP_PROGRAM};
  line.insert(line.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : line) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, QOSNAP_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

CRect RectOf(const Json::Value& v) {
  return CRect(v[0].asInt(), v[1].asInt(), v[2].asInt(), v[3].asInt());
}

size_t DistinctColours(const win::CSurface& picture, const CRect& rc) {
  std::set<COLORREF> seen;
  const int right = std::min<int>(rc.right, picture.Width());
  const int bottom = std::min<int>(rc.bottom, picture.Height());
  for (int y = std::max<int>(0, rc.top); y < bottom; ++y)
    for (int x = std::max<int>(0, rc.left); x < right; ++x) seen.insert(picture.GetPixel(x, y));
  return seen.size();
}

// The installation's file of a system page, or the page file itself.
fs::path PageFile(const std::string& page) {
  if (page.find('/') != std::string::npos) return page;
  return fs::path(QOSNAP_PROGRAM).parent_path() / "System" / "Page" / (page + ".qop");
}

struct PageAreas {
  CSize size;
  std::vector<CRect> rects;  // in the page's own coordinates (size)
};

// The areas of the page's active page as the file states them: each pane's rectangle within the
// page's size.
bool ReadPageAreas(const fs::path& file, PageAreas& out) {
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str())) return false;
  const pugi::xml_node root = doc.child("Page");
  const int active = root.attribute("Active").as_int();
  pugi::xml_node page;
  for (pugi::xml_node p : root.children("Pages"))
    if (p.attribute("Index").as_int() == active) page = p;
  if (!page) return false;
  int cx = 0, cy = 0;
  if (std::sscanf(page.child("Param").attribute("Size").value(), "%d,%d", &cx, &cy) != 2)
    return false;
  out.size = CSize(cx, cy);
  for (pugi::xml_node pane : page.children("Pane")) {
    int l = 0, t = 0, r = 0, b = 0;
    const char* text = pane.child("Modes").child("Param").attribute("Rect").value();
    if (std::sscanf(text, "%d,%d,%d,%d", &l, &t, &r, &b) != 4) return false;
    out.rects.emplace_back(l, t, r, b);
  }
  return !out.rects.empty() && cx > 0 && cy > 0;
}

bool Below(const Json::Value& children, int index, int ancestor) {
  for (int i = children[index]["parent"].asInt(); i >= 0; i = children[i]["parent"].asInt())
    if (i == ancestor) return true;
  return false;
}

// How many slots each layout fills (index = layout), and the classes of its fixed slots.
constexpr int kTickSlotsOfLayout[6] = {0, 1, 2, 2, 3, 3};
constexpr int kTickIntradayChart = 1;
constexpr int kTickQuoteTable = 2;

// Each tick pane shown below the split: its visible children are exactly the windows of its
// layout's slots, each at the rectangle the pane's own layout gives for its size; the fixed
// slots hold the intraday chart and the quote table; slots lie inside the pane without overlap.
// Returns how many tick panes were checked.
int CheckTickPanes(const Json::Value& children, int splitIndex) {
  int checked = 0;
  for (const Json::Value& pane : children) {
    if (!pane.isMember("tickLayout") || !pane["visible"].asBool()) continue;
    const int me = pane["index"].asInt();
    if (!Below(children, me, splitIndex)) continue;
    ++checked;
    const Json::Value& tick = pane["tickLayout"];
    SCOPED_TRACE("tick pane at window " + std::to_string(me));
    EXPECT_TRUE(tick["ready"].asBool());
    const int layout = tick["layout"].asInt();
    if (layout < 1 || layout > 5) {
      ADD_FAILURE() << "layout " << layout;
      continue;
    }
    EXPECT_TRUE(tick["placed"].asBool());
    const Json::Value& slots = tick["slots"];
    EXPECT_EQ(static_cast<int>(slots.size()), kTickSlotsOfLayout[layout]);
    const CRect paneRect = RectOf(pane["rect"]);
    std::set<int> slotWindows;
    std::vector<CRect> rects;
    for (const Json::Value& slot : slots) {
      const int s = slot["slot"].asInt();
      const int window = slot["window"].asInt();
      const CRect rc = RectOf(slot["rect"]);
      if (layout >= 2) {
        if (s == 0) {
          EXPECT_EQ(slot["classIndex"].asInt(), kTickIntradayChart);
        }
        if (s == 1 && layout >= 4) {
          EXPECT_EQ(slot["classIndex"].asInt(), kTickQuoteTable);
        }
      }
      if (window < 0) {
        ADD_FAILURE() << "slot " << s << " has no window";
        continue;
      }
      const Json::Value& child = children[window];
      EXPECT_EQ(child["parent"].asInt(), me);
      if (slot["classIndex"].asInt() == kTickIntradayChart) {
        EXPECT_EQ(child["type"].asString(), "CTickChartWnd") << "slot " << s;
      }
      // A child's window carries its class index as control id.
      EXPECT_EQ(child["id"].asInt(), slot["classIndex"].asInt());
      EXPECT_TRUE(child["visible"].asBool()) << "slot " << s;
      EXPECT_EQ(RectOf(child["rect"]), rc) << "slot " << s << " " << child["type"].asString();
      EXPECT_FALSE(rc.IsRectEmpty()) << "slot " << s;
      CRect inside;
      inside.IntersectRect(&rc, &paneRect);
      EXPECT_EQ(inside, rc) << "slot " << s << " inside the pane";
      for (const CRect& other : rects) {
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&rc, &other)) << "slot " << s << " overlaps";
      }
      rects.push_back(rc);
      slotWindows.insert(window);
    }
    // No other child class window is left shown (class windows carry ids 1 to 47).
    for (const Json::Value& child : children) {
      const int id = child["id"].asInt();
      if (child["parent"].asInt() != me || !child["visible"].asBool() || id < 1 || id > 47)
        continue;
      EXPECT_TRUE(slotWindows.count(child["index"].asInt())) << "stray child " << id;
    }
    if (tick.isMember("tab")) {
      const int tab = tick["tabWindow"].asInt();
      if (tab < 0) {
        ADD_FAILURE() << "the tab strip has no window";
        continue;
      }
      EXPECT_EQ(RectOf(children[tab]["rect"]), RectOf(tick["tab"]));
      EXPECT_TRUE(children[tab]["visible"].asBool());
    }
  }
  return checked;
}

class QoSnapCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(QoSnapCheck, PictureShowsThePageWithItsPanesAtTheirLayoutRectangles) {
  const std::string page = GetParam();
  const fs::path out = QoTestScratch() / ("snap-" + fs::path(page).stem().string());
  // A trading morning (a Wednesday) half an hour after the opening; two minutes of market in two
  // seconds, so the lists that are made every market minute are filled.
  ASSERT_EQ(RunQoSnap({"--page", page, "--time", "09:30", "--date", "20261216", "--seconds", "2",
                       "--speed", "60", "--out", out.string()}),
            0);

  Json::Value sidecar;
  {
    std::ifstream in(out / "windows.json");
    Json::CharReaderBuilder reader;
    std::string errors;
    ASSERT_TRUE(Json::parseFromStream(reader, in, &sidecar, &errors)) << errors;
  }
  EXPECT_EQ(sidecar["run"]["page"].asString(), page);
  const Json::Value* frame = nullptr;
  for (const Json::Value& w : sidecar["windows"])
    if (w["type"].asString() == "CMainFrame") frame = &w;
  ASSERT_NE(frame, nullptr) << "a picture of the main frame";
  win::CSurface picture;
  ASSERT_TRUE(win::LoadSurfacePng((out / (*frame)["file"].asString()).string(), picture));
  ASSERT_EQ(picture.Width(), (*frame)["width"].asInt());
  ASSERT_EQ(picture.Height(), (*frame)["height"].asInt());

  // The page's split window: the one that is shown (other page tabs keep theirs hidden).
  const Json::Value& children = (*frame)["children"];
  const Json::Value* split = nullptr;
  for (const Json::Value& c : children)
    if (c["type"].asString() == "CPageSplitWnd" && c["visible"].asBool()) {
      ASSERT_EQ(split, nullptr) << "one page is shown";
      split = &c;
    }
  ASSERT_NE(split, nullptr);
  const CRect splitRect = RectOf((*split)["rect"]);
  EXPECT_GT(DistinctColours(picture, splitRect), 1u) << "the page is drawn";

  // The tick panes' children sit at the rectangles of the pane's layout for its size.
  const int tickPanes = CheckTickPanes(children, (*split)["index"].asInt());
  if (page == "Default") {
    EXPECT_GE(tickPanes, 1) << "the default page holds a tick pane";
  }

  // Each pane window sits at its layout rectangle and draws something there.
  const Json::Value& layout = (*split)["layout"];
  std::vector<CRect> placed;
  for (const Json::Value& entry : layout) {
    const int index = entry["window"].asInt();
    ASSERT_GE(index, 0) << "every layout rectangle has its window";
    const Json::Value& pane = children[index];
    const CRect rc = RectOf(entry["rect"]);
    EXPECT_EQ(RectOf(pane["rect"]), rc) << pane["type"].asString();
    EXPECT_TRUE(pane["visible"].asBool());
    EXPECT_GT(DistinctColours(picture, rc), 1u) << "pane at " << rc.left << "," << rc.top;
    placed.push_back(rc);
  }

  // The layout is the page file's: each area's rectangle scaled from the page's size to the
  // split window. The split keeps a one-pixel border and two-pixel bars that scaling moves by
  // up to a bar's width times the scale, so the match allows that much.
  PageAreas areas;
  ASSERT_TRUE(ReadPageAreas(PageFile(page), areas)) << PageFile(page);
  ASSERT_EQ(placed.size(), areas.rects.size());
  const double sx = static_cast<double>(splitRect.Width()) / areas.size.cx;
  const double sy = static_cast<double>(splitRect.Height()) / areas.size.cy;
  const int tolerance = 3 + 2 * static_cast<int>(std::ceil(std::max(sx, sy)));
  for (const CRect& area : areas.rects) {
    const CRect expected(splitRect.left + static_cast<int>(area.left * sx),
                         splitRect.top + static_cast<int>(area.top * sy),
                         splitRect.left + static_cast<int>(area.right * sx),
                         splitRect.top + static_cast<int>(area.bottom * sy));
    const auto near = [&](const CRect& rc) {
      return std::abs(rc.left - expected.left) <= tolerance &&
             std::abs(rc.top - expected.top) <= tolerance &&
             std::abs(rc.right - expected.right) <= tolerance &&
             std::abs(rc.bottom - expected.bottom) <= tolerance;
    };
    EXPECT_EQ(std::count_if(placed.begin(), placed.end(), near), 1)
        << "one pane window at " << expected.left << "," << expected.top << "-" << expected.right
        << "," << expected.bottom;
  }
}

// The pages checked: a system page's name, or a page file's path (the scenes of qosnap: a watch
// list with the message column above a ranking list).
INSTANTIATE_TEST_SUITE_P(Pages, QoSnapCheck,
                         ::testing::Values("Default", QOSNAP_SCENES "/MarketLists.qop"));

}  // namespace
