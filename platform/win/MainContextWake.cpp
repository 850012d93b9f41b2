// The drain's own source on GLib's main context (see detail/MainContextWake.h).

#include "win/detail/MainContextWake.h"

#if defined(QO_HAVE_GLIB)
#include <glib.h>

#include <time.h>

#include <atomic>
#include <cstdint>

namespace win::detail {
namespace {

// Above the toolkit's posted events (G_PRIORITY_DEFAULT): messages posted before a toolkit event
// go before it, as they did when their drain was an event posted ahead of it.
constexpr int kDrainPriority = G_PRIORITY_DEFAULT - 1;

// A higher priority alone would let a trickle of posts, each coming just as the drain before it
// ran dry, take every turn of the loop from the toolkit's events, timers and input. A drain that
// runs after the loop waited for it takes no turn from anyone (had another source been ready,
// the loop would not have waited); one that did not wait is hasty, and after this many hasty
// drains in a row the next turn is left to the others.
constexpr int kHastyDrainsInARow = 4;
// The loop waited when the drain was asked this long after the turn began.
constexpr int64_t kWaitedNs = 2000;

struct DrainSource {
  GSource source;
  MainContextWakeHooks hooks;
  int64_t turnBeganNs;
  bool askedAtPrepare;
  bool ranLastTurn;
  bool yielding;
  int hastyDrains;
};

std::atomic<GMainContext*> g_context{nullptr};

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

gboolean DrainSourcePrepare(GSource* s, gint* timeout) {
  auto* d = reinterpret_cast<DrainSource*>(s);
  if (!d->ranLastTurn) d->hastyDrains = 0;
  d->ranLastTurn = false;
  d->yielding = d->hastyDrains >= kHastyDrainsInARow;
  d->turnBeganNs = NowNs();
  d->askedAtPrepare = d->hooks.asked();
  *timeout = d->askedAtPrepare ? 0 : -1;
  return d->askedAtPrepare && !d->yielding ? TRUE : FALSE;
}

gboolean DrainSourceCheck(GSource* s) {
  auto* d = reinterpret_cast<DrainSource*>(s);
  return !d->yielding && d->hooks.asked() ? TRUE : FALSE;
}

gboolean DrainSourceDispatch(GSource* s, GSourceFunc, gpointer) {
  auto* d = reinterpret_cast<DrainSource*>(s);
  const bool waited = !d->askedAtPrepare && NowNs() - d->turnBeganNs >= kWaitedNs;
  d->hastyDrains = waited ? 0 : d->hastyDrains + 1;
  d->ranLastTurn = true;
  d->hooks.run();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs g_funcs = {
    DrainSourcePrepare, DrainSourceCheck, DrainSourceDispatch, nullptr, nullptr, nullptr};

}  // namespace

bool AttachMainContextWake(const MainContextWakeHooks& hooks) {
  if (g_context.load(std::memory_order_acquire)) return true;
  GMainContext* context = g_main_context_default();
  auto* d = reinterpret_cast<DrainSource*>(g_source_new(&g_funcs, sizeof(DrainSource)));
  d->hooks = hooks;
  d->turnBeganNs = 0;
  d->askedAtPrepare = false;
  d->ranLastTurn = false;
  d->yielding = false;
  d->hastyDrains = 0;
  g_source_set_priority(&d->source, kDrainPriority);
  // A modal loop inside a handler of the drain runs the drain again.
  g_source_set_can_recurse(&d->source, TRUE);
  g_source_attach(&d->source, context);  // never removed: posts may come while the program exits
  g_context.store(context, std::memory_order_release);
  return true;
}

void WakeMainContext() {
  if (GMainContext* c = g_context.load(std::memory_order_acquire)) g_main_context_wakeup(c);
}

}  // namespace win::detail

#else

namespace win::detail {
bool AttachMainContextWake(const MainContextWakeHooks&) { return false; }
void WakeMainContext() {}
}  // namespace win::detail

#endif
