// Walks over a kind, and "the first of a kind", follow creation order whatever kinds were changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "world_fixture.h"

namespace updraft::rt {
namespace {

using testing::TinyWorld;

// Entities are told apart by their x, which is their creation index.
std::vector<int> walk(World& w, const std::string& kind) {
  std::vector<int> seen;
  w.for_each(w.kind_id(kind), [&](Entity& e) { seen.push_back(static_cast<int>(e.x)); });
  return seen;
}

struct KindLists : ::testing::Test {
  TinyWorld t;
  World* w = nullptr;
  void SetUp() override {
    t.kinds.add("rock").sprite = "square";
    t.kinds.add("coin").sprite = "square";
    t.kinds.add("hazard");
    t.kinds.add("bomb").parent = "hazard";
    t.kinds.add("web").parent = "hazard";
    w = &t.start();
  }
  Entity& make(const std::string& kind, int index) { return w->create(kind, index, 0); }
};

TEST_F(KindLists, AChangedEntityTakesItsCreationPlaceInTheNewKind) {
  make("coin", 0);
  Entity& rock = make("rock", 1);
  make("coin", 2);
  Entity& first_rock = make("rock", 3);
  make("coin", 4);
  w->change_kind(first_rock, w->kind_id("coin"));
  w->change_kind(rock, w->kind_id("coin"));
  EXPECT_EQ(walk(*w, "coin"), (std::vector<int>{0, 1, 2, 3, 4}));
  w->step(Input{});  // and so after the sweep
  EXPECT_EQ(walk(*w, "coin"), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(KindLists, TheFirstOfAKindIsTheEarliestMadeEvenWhenItChangedIntoIt) {
  make("coin", 0);
  Entity& rock = make("rock", 1);
  w->destroy(*w->first(w->kind_id("coin")));
  make("coin", 2);
  w->change_kind(rock, w->kind_id("coin"));
  EXPECT_EQ(w->first(w->kind_id("coin"))->x, 1);
}

// The sweep drops the entry a changed entity left in its old kind's list, so that when its slot
// is made anew as that kind, the list holds it once, in its new creation place.
TEST_F(KindLists, AKindListForgetsAnEntityThatChangedAwayOnceItsSlotIsMadeAgain) {
  Entity& changed = make("rock", 0);
  make("rock", 1);
  w->change_kind(changed, w->kind_id("coin"));
  w->step(Input{});
  w->destroy(changed);
  w->step(Input{});
  Entity& again = make("rock", 2);
  ASSERT_EQ(&again, &changed);  // the freed slot is the one made again
  EXPECT_EQ(walk(*w, "rock"), (std::vector<int>{1, 2}));
  EXPECT_EQ(w->first(w->kind_id("rock"))->x, 1);
  // And one that died in its new kind leaves neither list holding it.
  Entity& dying = make("coin", 3);
  w->change_kind(dying, w->kind_id("rock"));
  w->destroy(dying);
  w->step(Input{});
  make("coin", 4);
  EXPECT_EQ(walk(*w, "coin"), (std::vector<int>{4}));
  EXPECT_EQ(walk(*w, "rock"), (std::vector<int>{1, 2}));
}

TEST_F(KindLists, ChangingAwayAndBackInOneFrameLeavesOneEntry) {
  Entity& e = make("rock", 0);
  make("rock", 1);
  for (int round = 0; round < 3; ++round) {
    w->change_kind(e, w->kind_id("coin"));
    w->change_kind(e, w->kind_id("rock"));
  }
  EXPECT_EQ(w->count(w->kind_id("rock")), 2);
  EXPECT_EQ(walk(*w, "rock"), (std::vector<int>{0, 1}));
  EXPECT_TRUE(walk(*w, "coin").empty());
  w->step(Input{});
  EXPECT_EQ(walk(*w, "rock"), (std::vector<int>{0, 1}));
}

TEST_F(KindLists, AWalkOverAParentKindVisitsItsChildrenInCreationOrder) {
  make("web", 0);
  make("bomb", 1);
  make("web", 2);
  make("bomb", 3);
  EXPECT_EQ(walk(*w, "hazard"), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(w->first(w->kind_id("hazard"))->x, 0);
}

TEST_F(KindLists, AWalkSurvivesChangesAndCreationsMadeByItsOwnHandler) {
  for (int i = 0; i < 6; ++i) make(i % 2 ? "rock" : "coin", i);
  // While walking the coins, every coin turns the next rock into a coin and makes a new coin.
  std::vector<int> seen;
  w->for_each(w->kind_id("coin"), [&](Entity& coin) {
    seen.push_back(static_cast<int>(coin.x));
    if (Entity* rock = w->first(w->kind_id("rock"))) w->change_kind(*rock, w->kind_id("coin"));
    w->create("coin", 100 + coin.x, 0);
  });
  // Rocks 1, 3 and 5 became coins ahead of the walk, so it meets them; the new coins wait for
  // the next walk; nobody is visited twice.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(w->count(w->kind_id("coin")), 12);
}

TEST_F(KindLists, AWalkSkipsWhatItsHandlerDestroysOrChangesAway) {
  for (int i = 0; i < 4; ++i) make("bomb", i);
  std::vector<int> seen;
  w->for_each(w->kind_id("hazard"), [&](Entity& e) {
    seen.push_back(static_cast<int>(e.x));
    if (e.x == 0) w->change_kind(*w->first(w->kind_id("bomb")), w->kind_id("web"));
    if (e.x == 1) {
      for (Entity* b = w->first(w->kind_id("bomb")); b; b = w->first(w->kind_id("bomb"))) {
        w->change_kind(*b, w->kind_id("coin"));
      }
    }
  });
  // Bomb 0 became a web while it was visited (still a hazard, visited once); bomb 1 turned
  // bombs 2 and 3 into coins before the walk reached them.
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

// The first of a kind, asked again after each way the roster can change between two asks.
TEST_F(KindLists, TheFirstOfAKindFollowsEveryChangeBetweenTwoAsks) {
  struct Case {
    const char* what;
    std::function<void(World&, Entity& rock0, Entity& coin1)> change;
    const char* kind;
    int first;  // the x of the first after the change, -1 for none
  };
  const std::vector<Case> cases = {
      {"the first is destroyed", [](World& w, Entity& r, Entity&) { w.destroy(r); }, "rock", 2},
      {"the first is deactivated", [](World& w, Entity& r, Entity&) { w.deactivate(r); }, "rock",
       2},
      {"the first changes away",
       [](World& w, Entity& r, Entity&) { w.change_kind(r, w.kind_id("coin")); }, "rock", 2},
      {"an earlier one changes into it",
       [](World& w, Entity& r, Entity&) { w.change_kind(r, w.kind_id("coin")); }, "coin", 0},
      {"the kind's only one goes and one is made",
       [](World& w, Entity&, Entity& c) {
         w.destroy(c);
         w.create("coin", 5, 0);
       },
       "coin", 5},
      {"a child is made under an empty parent",
       [](World& w, Entity&, Entity&) { w.create("web", 6, 0); }, "hazard", 6},
      {"every one goes, with a sweep, and its slot is made again as the kind",
       [](World& w, Entity& r, Entity&) {
         w.destroy(r);
         w.destroy(*w.first(w.kind_id("rock")));
         w.step(Input{});
         w.create("rock", 7, 0);
       },
       "rock", 7},
      {"the scene opens again",
       [](World& w, Entity&, Entity&) {
         w.restart_scene();
         w.step(Input{});
       },
       "rock", -1},
  };
  for (const Case& c : cases) {
    TinyWorld fresh;
    fresh.kinds.add("rock").sprite = "square";
    fresh.kinds.add("coin").sprite = "square";
    fresh.kinds.add("hazard");
    fresh.kinds.add("web").parent = "hazard";
    World& world = fresh.start();
    Entity& rock0 = world.create("rock", 0, 0);
    Entity& coin1 = world.create("coin", 1, 0);
    world.create("rock", 2, 0);
    const KindId kind = world.kind_id(c.kind);
    world.first(kind);  // asked before the change, so that an answer is known to the world
    c.change(world, rock0, coin1);
    Entity* after = world.first(kind);
    if (c.first < 0) {
      EXPECT_EQ(after, nullptr) << c.what;
    } else {
      ASSERT_NE(after, nullptr) << c.what;
      EXPECT_EQ(after->x, c.first) << c.what;
    }
  }
}

}  // namespace
}  // namespace updraft::rt
