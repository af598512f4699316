// The game-state part of a picture record: the play values by their own
// names, then each record list, one inner list a record in list order.
#include "tools/replay/state_writer.h"

#include <string_view>

#include "platform/headless/trace.h"
#include "platform/records.h"
#include "shell/state.h"

namespace {

// The overloads choose the number format by type. Both must stand above Tuple: for plain int and
// float arguments a template finds only functions declared before it.
void Value(std::string& out, int value) { headless::AppendInt(out, value); }
void Value(std::string& out, float value) { headless::AppendFloat(out, value); }

// `[a,b,...]`
template <class... V>
void Tuple(std::string& out, V... values) {
  // The fold runs left to right: `comma` is empty before the first value and "," from then on, so
  // 3, 4 gives [3,4].
  out += '[';
  const char* comma = "";
  ((out += comma, comma = ",", Value(out, values)), ...);
  out += ']';
}

// `,"name":[[...],...]`, one tuple a record of kind T.
template <class T, class F>
void List(std::string& out, std::string_view name, F tuple) {
  // Starts with a comma because it follows other fields. With no records it still writes the name
  // with [], so a reader finds the field in each picture.
  out += ",\"";
  out += name;
  out += "\":[";
  bool first = true;
  for (T* r : Each<T>()) {
    if (!first) out += ',';
    first = false;
    tuple(out, *r);
  }
  out += ']';
}

}  // namespace

// The names and the order within a tuple are a format that TraceCheck reads: it takes y from
// column 1 and an alien's dead flag from column 2. Add new values at the end of a tuple, or change
// both sides.
void WriteGameState(std::string& out) {
  using headless::AppendField;
  AppendField(out, "level", level);
  AppendField(out, "wave", wave);
  AppendField(out, "lives", lives);
  AppendField(out, "score", score);
  AppendField(out, "aliensleft", aliensleft);
  AppendField(out, "player1x", player1x);
  AppendField(out, "player1y", player1y);
  AppendField(out, "fireheld", fireheld);
  AppendField(out, "playerdead", playerdead);
  AppendField(out, "levelcomplete", levelcomplete);
  AppendField(out, "quitgame", quitgame);
  AppendField(out, "speedx", speedx);
  AppendField(out, "falldelay", falldelay);
  AppendField(out, "animframecount", animframecount);
  List<rec::alien>(out, "alien", [](std::string& o, const rec::alien& a) {
    Tuple(o, a.x, a.y, a.dead, a.frame);
  });
  List<rec::player1bullet>(
      out, "player1bullet",
      [](std::string& o, const rec::player1bullet& b) { Tuple(o, b.x, b.y); });
  List<rec::alienbullet>(
      out, "alienbullet",
      [](std::string& o, const rec::alienbullet& b) { Tuple(o, b.x, b.y); });
  List<rec::particle>(
      out, "particle",
      [](std::string& o, const rec::particle& p) { Tuple(o, p.x, p.y); });
}
