// Record lists: creation order, zeroed new records, and deletion during a
// walk (the record at hand, first, last, only).
#include "platform/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Item {
  int id;
  float weight;
  int flags[3];
};

struct Other {
  int id;
};

std::vector<int> Ids() {
  std::vector<int> ids;
  for (Item* item : Each<Item>()) ids.push_back(item->id);
  return ids;
}

class Records : public testing::Test {
 protected:
  void SetUp() override { Clear<Item>(); }
  void Make(int n) {
    for (int i = 1; i <= n; ++i) New<Item>()->id = i;
  }
};

TEST_F(Records, NewRecordsAreZeroedAndAppended) {
  Make(3);
  for (Item* item : Each<Item>()) {
    item->weight = 9.5f;
    item->flags[2] = -1;
  }
  for (Item* item : Each<Item>()) Delete(item);
  // Fresh records, likely in the memory just freed, start all zero.
  for (int i = 0; i < 3; ++i) {
    Item* item = New<Item>();
    EXPECT_EQ(item->id, 0);
    EXPECT_EQ(item->weight, 0.0f);
    EXPECT_EQ(item->flags[0] | item->flags[1] | item->flags[2], 0);
    item->id = 10 + i;
  }
  EXPECT_EQ(Ids(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Count<Item>(), 3u);
}

TEST_F(Records, DeletingDuringAWalkGoesOnWithTheNext) {
  struct Case {
    int size;
    std::vector<int> doomed;
    std::vector<int> left;
  } cases[] = {
      {1, {1}, {}},              // the only record
      {5, {1}, {2, 3, 4, 5}},    // the first
      {5, {5}, {1, 2, 3, 4}},    // the last
      {5, {2, 4}, {1, 3, 5}},    // every other one
      {5, {1, 2, 3, 4, 5}, {}},  // all of them
      {4, {2, 3}, {1, 4}},       // two neighbours in a row
  };
  for (const Case& c : cases) {
    SetUp();
    Make(c.size);
    std::vector<int> visited;
    for (Item* item : Each<Item>()) {
      visited.push_back(item->id);
      if (std::count(c.doomed.begin(), c.doomed.end(), item->id)) {
        Delete(item);
      }
    }
    std::vector<int> all;
    for (int i = 1; i <= c.size; ++i) all.push_back(i);
    EXPECT_EQ(visited, all) << "size " << c.size;
    EXPECT_EQ(Ids(), c.left) << "size " << c.size;
    EXPECT_EQ(Count<Item>(), c.left.size());
  }
}

TEST_F(Records, ListsAreKeptPerKindAndGrowAfterDeletion) {
  Make(2);
  New<Other>()->id = 99;
  Delete(*Each<Item>().begin());
  New<Item>()->id = 3;
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
  ASSERT_EQ(Count<Other>(), 1u);
  EXPECT_EQ((*Each<Other>().begin())->id, 99);
}

}  // namespace
