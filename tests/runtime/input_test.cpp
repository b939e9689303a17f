// Key names, as input scripts write them.
#include "runtime/input.h"

#include <gtest/gtest.h>

namespace updraft::rt {
namespace {

// A name shared by two keys, or missing, would replay a script with the wrong key.
TEST(Keys, EveryKeyHasANameOfItsOwnThatReadsBackAsIt) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    Key read = Key::Count;
    ASSERT_TRUE(key_from_name(key_name(key), &read)) << key_name(key);
    EXPECT_EQ(read, key) << key_name(key);
  }
  Key read = Key::Count;
  for (const char* unknown : {"", "X", "f5", "space "}) {
    EXPECT_FALSE(key_from_name(unknown, &read)) << '"' << unknown << '"';
  }
}

}  // namespace
}  // namespace updraft::rt
