// The random player: each kind of input is a track of its own (steering,
// firing, starting, skipping, quitting, focus, stray keys), laid over the
// same stretch of time and merged in time order.
#include "tools/soakgen/soakgen.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "shell/controls.h"

namespace soakgen {
namespace {

// Random whole numbers from a fixed generator, so a seed means the same
// script everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : gen_(seed) {}
  std::int64_t Between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(gen_() % (hi - lo + 1));
  }
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  std::mt19937_64 gen_;
};

struct Line {
  std::int64_t ms;
  std::string text;  // the event and its key, as the script writes them
};

class Script {
 public:
  explicit Script(std::int64_t end_ms) : end_ms_(end_ms) {}
  std::int64_t end_ms() const { return end_ms_; }

  // An event at `ms`, dropped when it falls past the end.
  void Add(std::int64_t ms, std::string_view what) {
    if (ms <= end_ms_) lines_.push_back({ms, std::string(what)});
  }
  // A key pressed at `ms` and let go `hold` ms later.
  void Tap(std::int64_t ms, std::int64_t hold, std::string_view key) {
    Add(ms, "down " + std::string(key));
    Add(ms + hold, "up " + std::string(key));
  }
  // Time order; events of the same time keep the order they were added.
  std::string Text(const Plan& plan) {
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return a.ms < b.ms; });
    std::string out = "# random play, seed " + std::to_string(plan.seed) +
                      ", " + std::to_string(plan.length_ms) + " ms\n";
    for (const Line& l : lines_)
      out += std::to_string(l.ms) + " " + l.text + "\n";
    return out;
  }

 private:
  std::int64_t end_ms_;
  std::vector<Line> lines_;
};

// A and S held for stretches, now and then both at once, with idle gaps.
void Steer(Dice& dice, Script& s) {
  for (std::int64_t t = dice.Between(0, 1000); t < s.end_ms();) {
    std::int64_t hold = dice.Between(80, 2500);
    std::int64_t pick = dice.Between(1, 10);
    if (pick <= 5 || pick == 10) s.Tap(t, hold, "a");
    if (pick >= 5) s.Tap(t + dice.Between(0, 40), hold, "s");
    t += hold + dice.Between(50, 1500);
  }
}

// Enter: single presses, bursts of fast taps (as fast as the game
// takes them, one press every other tick), now and then held down.
void Fire(Dice& dice, Script& s) {
  for (std::int64_t t = dice.Between(0, 500); t < s.end_ms();) {
    if (dice.OneIn(6)) {
      for (std::int64_t n = dice.Between(5, 40); n > 0; --n) {
        std::int64_t hold = dice.Between(10, 35);
        s.Tap(t, hold, "enter");
        t += hold + dice.Between(17, 40);
      }
    } else {
      std::int64_t hold =
          dice.OneIn(15) ? dice.Between(500, 4000) : dice.Between(15, 150);
      s.Tap(t, hold, "enter");
      t += hold;
    }
    t += dice.OneIn(8) ? dice.Between(700, 5000) : dice.Between(20, 400);
  }
}

// Keys pressed every so often, `lo` to `hi` ms apart.
void Every(Dice& dice, Script& s, std::int64_t lo, std::int64_t hi,
           std::string_view key) {
  for (std::int64_t t = dice.Between(0, hi); t < s.end_ms();
       t += dice.Between(lo, hi))
    s.Tap(t, dice.Between(20, 200), key);
}

// Space every second or two, to leave the title screen soon; rarely
// Escape with it. Both go down at the same moment, so on the title screen
// the game starts (Space is asked first) and the Escape then abandons it
// instead of ending the program.
void Start(Dice& dice, Script& s) {
  for (std::int64_t t = dice.Between(0, 3'000); t < s.end_ms();
       t += dice.Between(300, 3'000)) {
    std::int64_t hold = dice.Between(20, 200);
    s.Tap(t, hold, "space");
    if (dice.OneIn(300)) s.Tap(t, hold, "escape");
  }
}

// The focus lost and regained: mostly brief, sometimes for half a minute.
void Focus(Dice& dice, Script& s) {
  for (std::int64_t t = dice.Between(10'000, 300'000); t < s.end_ms();) {
    std::int64_t away =
        dice.OneIn(4) ? dice.Between(5'000, 30'000) : dice.Between(1, 3'000);
    s.Add(t, "blur");
    s.Add(t + away, "focus");
    t += away + dice.Between(60'000, 600'000);
  }
}

// Whether a key is one of the controls' (a pause or a mute among them).
bool Bound(int code) {
  for (const controls::Action& action : GameControls())
    for (const controls::Key& key : action.keys)
      if (key.code == code) return true;
  return false;
}

// Keys that no control has, by scan code.
void Stray(Dice& dice, Script& s) {
  for (std::int64_t t = dice.Between(0, 60'000); t < s.end_ms();
       t += dice.Between(5'000, 60'000)) {
    int code = static_cast<int>(dice.Between(2, 255));
    if (Bound(code)) continue;
    s.Tap(t, dice.Between(20, 400), std::to_string(code));
  }
}

}  // namespace

std::string MakeScript(const Plan& plan) {
  Dice dice(plan.seed);
  Script s(plan.length_ms);
  Steer(dice, s);
  Fire(dice, s);
  Start(dice, s);
  Every(dice, s, 15'000, 120'000, "l");
  Focus(dice, s);
  Stray(dice, s);
  if (dice.OneIn(2)) s.Add(plan.length_ms, "close");
  return s.Text(plan);
}

}  // namespace soakgen
