#include "engine/core/inline_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pb {
namespace {

// The list changes where its values live as it crosses its inline room, both ways; every value must
// survive each change.
TEST(InlineListTest, KeepsEveryValueInsideAndPastItsInlineRoom) {
    InlineList<uint64_t, 4> list;
    for (size_t length : {3u, 4u, 9u, 2u, 6u, 0u}) {
        list.assign(length, 0);
        for (size_t i = 0; i < length; ++i) list[i] = i * 10 + length;
        ASSERT_EQ(list.size(), length);
        for (size_t i = 0; i < length; ++i) EXPECT_EQ(list[i], i * 10 + length) << length << " at " << i;
    }
}

TEST(InlineListTest, CopiesBoolsFromAVector) {
    InlineList<bool, 2> list;
    for (const std::vector<bool>& values :
         {std::vector<bool>{true, false}, std::vector<bool>{false, true, true}}) {
        list.assign(values);
        ASSERT_EQ(list.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(list[i], values[i]);
    }
}

}  // namespace
}  // namespace pb
