/*
 * Keeps two lists of choices in the shared game context: the round now being offered and the
 * complete round before it. The first focus_offer of a round swaps them and runs move_focus, which
 * reads the input once against the earlier list; later offers only add themselves and learn
 * whether they are focused. A choice therefore calls focus_offer in its update first, then hands
 * the result to focus_pressed.
 */
#include "screens/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "state/context.h"
#include "state/controls.h"

namespace updraft {
namespace {

constexpr int kStickPush = rt::kStickSteps / 2;

struct Step {
  double dx, dy;
};

// The heading the keys or the stick ask for in this frame, if any.
std::optional<Step> asked_step(const rt::Input& in, const FocusState& f) {
  // A stick counts only in the frame it crosses the threshold, so holding it over moves the focus
  // a single step. On a diagonal push the vertical test wins.
  if (steer_pressed(in, Heading::Up) || (in.stick_y <= -kStickPush && f.stick_y > -kStickPush))
    return Step{0, -1};
  if (steer_pressed(in, Heading::Down) || (in.stick_y >= kStickPush && f.stick_y < kStickPush))
    return Step{0, 1};
  if (steer_pressed(in, Heading::Left) || (in.stick_x <= -kStickPush && f.stick_x > -kStickPush))
    return Step{-1, 0};
  if (steer_pressed(in, Heading::Right) || (in.stick_x >= kStickPush && f.stick_x < kStickPush))
    return Step{1, 0};
  return std::nullopt;
}

const FocusState::Choice* find(rt::World& w, const FocusState& f, rt::Handle h) {
  for (const FocusState::Choice& c : f.last) {
    if (c.handle == h && w.get(h)) return &c;
  }
  return nullptr;
}

// The screen's first choice: the one marked first, else the first offered.
rt::Handle first_choice(rt::World& w, const FocusState& f) {
  rt::Handle any;
  for (const FocusState::Choice& c : f.last) {
    if (!w.get(c.handle)) continue;
    if (c.first) return c.handle;
    if (!any.valid()) any = c.handle;
  }
  return any;
}

// The nearest choice that way from `from`, a step across counting twice a step along.
rt::Handle toward(rt::World& w, const FocusState& f, const FocusState::Choice& from, Step s) {
  rt::Handle best = from.handle;
  double best_score = std::numeric_limits<double>::infinity();
  for (const FocusState::Choice& c : f.last) {
    if (c.handle == from.handle || !w.get(c.handle)) continue;
    const double dx = c.x - from.x, dy = c.y - from.y;
    const double along = dx * s.dx + dy * s.dy;
    const double across = std::fabs(dx * s.dy - dy * s.dx);
    if (along <= 0) continue;
    // Heading right from (100, 100), a choice at (200, 100) scores 100 and one at (150, 140)
    // scores 50 + 2 * 40 = 130, so the farther but aligned one wins. Equal scores keep the choice
    // offered earlier.
    const double score = along + 2 * across;
    if (score < best_score) {
      best_score = score;
      best = c.handle;
    }
  }
  return best;
}

void move_focus(rt::World& w, FocusState& f) {
  const rt::Input& in = w.input();
  if (in.pressed) f.shown = false;
  const std::optional<Step> step = asked_step(in, f);
  // Stored only after asked_step, which compares the stick with its previous position.
  f.stick_x = in.stick_x;
  f.stick_y = in.stick_y;
  const bool used = controls_used(in);
  const FocusState::Choice* at = find(w, f, f.focused);
  if (!at) f.focused = {};
  if (used && !f.shown) {
    f.shown = true;  // the first key only shows where the focus is
    f.shown_in = f.round;
  } else if (step && at) {
    f.focused = toward(w, f, *at, *step);
  }
  if (f.shown && !f.focused.valid()) f.focused = first_choice(w, f);
}

}  // namespace

bool focus_offer(rt::World& w, const rt::Entity& e, bool first) {
  FocusState& f = game_context(w).focus;
  if (f.world != &w) {
    // Handles name entities of one world only: another's choices start afresh.
    f.world = &w;
    f.offered.clear();
    f.focused = {};
    // A frame number that cannot match makes the test below start a round, which also drops the
    // old world's list.
    f.frame = w.frame() + 1;
  }
  auto is_e = [&](const FocusState::Choice& c) { return c.handle == e.handle; };
  if (f.frame != w.frame() || std::any_of(f.offered.begin(), f.offered.end(), is_e)) {
    f.frame = w.frame();
    ++f.round;
    f.last.swap(f.offered);
    f.offered.clear();
    move_focus(w, f);
  }
  f.offered.push_back({e.handle, e.x, e.y, first});
  return f.shown && f.focused == e.handle;
}

bool focus_pressed(const rt::World& w, bool focused) {
  const FocusState& f = game_context(w).focus;
  // The key that reveals the focus may be the confirm key itself; in that round it must not press
  // the choice as well.
  return focused && confirm_pressed(w.input()) && f.shown_in != f.round;
}

}  // namespace updraft
