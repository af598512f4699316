// Reading a picture record's numbers and lists, as far as the collision
// pairs need them.
#include "bench/positions.h"

#include <fstream>

#include "tools/trace/fields.h"

namespace bench {
namespace {

// The integer after "name": in the record; 0 when it is missing.
int Number(const std::string& record, const std::string& name) {
  return static_cast<int>(trace::Int(record, name).value_or(0));
}

// The list "name":[[a,b,..],...] with its numbers cut to integers.
std::vector<std::vector<int>> List(const std::string& record,
                                   const std::string& name) {
  std::vector<std::vector<int>> rows;
  for (const std::vector<double>& row :
       trace::List(record, name).value_or(trace::Rows{})) {
    rows.emplace_back(row.begin(), row.end());
  }
  return rows;
}

// What collisiondetect tests in the state of one picture record.
void AddTests(const std::string& record, std::vector<CollisionTest>& tests) {
  const int level = Number(record, "level");
  const int ship_x = Number(record, "player1x");
  const int ship_y = Number(record, "player1y");
  for (const auto& b : List(record, "alienbullet")) {
    if (b.size() >= 2 && b[1] > 184)
      tests.push_back({false, level, 0, b[0], b[1], ship_x, ship_y});
  }
  const auto missiles = List(record, "player1bullet");
  for (const auto& a : List(record, "alien")) {
    if (a.size() < 4 || a[2] != 0) continue;
    for (const auto& m : missiles) {
      if (m.size() >= 2)
        tests.push_back({true, level, a[3], a[0], a[1], m[0], m[1]});
    }
  }
}

}  // namespace

std::vector<CollisionTest> CollisionTests(const std::string& trace_file,
                                          std::size_t most) {
  std::vector<CollisionTest> tests;
  std::ifstream in(trace_file);
  std::string line;
  while (tests.size() < most && std::getline(in, line)) {
    if (line.rfind("{\"picture\":", 0) == 0) AddTests(line, tests);
  }
  if (tests.size() > most) tests.resize(most);
  return tests;
}

}  // namespace bench
