// Which levels are boss levels: every fifth from 5 to 200, a whole number or one within the
// tolerance of real comparisons of a multiple.
#include "state/levels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft {
namespace {

TEST(BossLevels, EveryFifthFromFiveToTwoHundredWholeOrWithinTolerance) {
  struct Case {
    double nivel;
    bool boss;
  } cases[] = {
      {0, false},   {4, false},       {5, true},          {6, false},      {9, false},
      {10, true},   {129, false},     {130, true},        {200, true},     {201, false},
      {205, false}, {-5, false},      {10.00001, true},   {9.99999, true}, {10.001, false},
      {7.5, false}, {4.99999, false}, {200.00001, false}, {NAN, false},    {INFINITY, false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_boss_level(c.nivel), c.boss) << c.nivel;
}

}  // namespace
}  // namespace updraft
