#include "win/DrawRecorder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "win/detail/DcImpl.h"

namespace win {
namespace detail {
namespace {

struct Listeners {
  std::mutex mu;
  std::vector<std::pair<const CSurface*, CDrawRecorder*>> surfaces;
  std::vector<std::pair<std::thread::id, CDrawRecorder*>> threads;
  std::vector<CDrawRecorder*> alive;
};

Listeners& GetListeners() {
  static Listeners* l = new Listeners;
  return *l;
}

std::atomic<int> g_listening{0};

void Recount(Listeners& l) { g_listening = static_cast<int>(l.surfaces.size() + l.threads.size()); }

}  // namespace

bool AnyRecorderActive() { return g_listening.load(std::memory_order_relaxed) > 0; }

void CollectRecorders(CDrawRecorder* own, const CSurface* target,
                      std::vector<CDrawRecorder*>& out) {
  Listeners& l = GetListeners();
  std::lock_guard lock(l.mu);
  auto add = [&](CDrawRecorder* r) {
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  };
  if (own && std::find(l.alive.begin(), l.alive.end(), own) != l.alive.end()) add(own);
  if (target) {
    for (auto& [s, r] : l.surfaces)
      if (s == target) add(r);
  }
  const auto me = std::this_thread::get_id();
  for (auto& [t, r] : l.threads)
    if (t == me) add(r);
}

void OnSurfaceDestroyed(const CSurface* s) {
  if (!AnyRecorderActive()) return;
  Listeners& l = GetListeners();
  std::lock_guard lock(l.mu);
  std::erase_if(l.surfaces, [&](auto& e) { return e.first == s; });
  Recount(l);
}

}  // namespace detail

CDrawRecorder::CDrawRecorder() {
  auto& l = detail::GetListeners();
  std::lock_guard lock(l.mu);
  l.alive.push_back(this);
}

CDrawRecorder::~CDrawRecorder() {
  auto& l = detail::GetListeners();
  std::lock_guard lock(l.mu);
  std::erase(l.alive, this);
  std::erase_if(l.surfaces, [&](auto& e) { return e.second == this; });
  std::erase_if(l.threads, [&](auto& e) { return e.second == this; });
  detail::Recount(l);
}

void CDrawRecorder::Listen(CSurface* surface) {
  auto& l = detail::GetListeners();
  std::lock_guard lock(l.mu);
  std::erase_if(l.surfaces, [&](auto& e) { return e.second == this; });
  if (surface) l.surfaces.emplace_back(surface, this);
  detail::Recount(l);
}

void CDrawRecorder::ListenAll(bool on) {
  auto& l = detail::GetListeners();
  std::lock_guard lock(l.mu);
  std::erase_if(l.threads, [&](auto& e) { return e.second == this; });
  if (on) l.threads.emplace_back(std::this_thread::get_id(), this);
  detail::Recount(l);
}

void CDrawRecorder::StopListening() {
  Listen(nullptr);
  ListenAll(false);
}

std::vector<DrawRecord> CDrawRecorder::Find(std::string_view op) const {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : m_records)
    if (r.op == op) out.push_back(r);
  return out;
}

std::string DrawRecord::ToString() const {
  char buf[160];
  std::string s = std::string(depth, ' ') + op;
  if (rc.left || rc.top || rc.right || rc.bottom) {
    std::snprintf(buf, sizeof buf, " rc(%d,%d,%d,%d)", static_cast<int>(rc.left),
                  static_cast<int>(rc.top), static_cast<int>(rc.right),
                  static_cast<int>(rc.bottom));
    s += buf;
  }
  if (!pts.empty()) {
    s += " pts";
    for (const CPoint& p : pts) {
      std::snprintf(buf, sizeof buf, "(%d,%d)", static_cast<int>(p.x), static_cast<int>(p.y));
      s += buf;
    }
  }
  if (colour != CLR_INVALID) {
    std::snprintf(buf, sizeof buf, " c=%06X", static_cast<unsigned>(colour));
    s += buf;
  }
  if (colour2 != CLR_INVALID) {
    std::snprintf(buf, sizeof buf, " c2=%06X", static_cast<unsigned>(colour2));
    s += buf;
  }
  if (!text.empty()) s += " \"" + text + "\"";
  if (!face.empty() || fontHeight) {
    std::snprintf(buf, sizeof buf, " font(%s,%d,%d)", face.c_str(), fontHeight, fontWeight);
    s += buf;
    if (fontEscapement) s += " esc=" + std::to_string(fontEscapement);
  }
  std::snprintf(buf, sizeof buf, " w=%d rop=%X flags=%X bk=%d", penWidth,
                static_cast<unsigned>(rop), static_cast<unsigned>(flags), bkMode);
  s += buf;
  if (clipped) {
    std::snprintf(buf, sizeof buf, " clip(%d,%d,%d,%d)", static_cast<int>(clip.left),
                  static_cast<int>(clip.top), static_cast<int>(clip.right),
                  static_cast<int>(clip.bottom));
    s += buf;
  }
  return s;
}

std::string CDrawRecorder::Dump() const {
  std::string s;
  for (const DrawRecord& r : m_records) s += r.ToString() + "\n";
  return s;
}

}  // namespace win
