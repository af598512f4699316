// The names of keys and pad controls, as scripts, settings, the usage and
// the docs write them.
#include <algorithm>
#include <cctype>

#include "platform/controls.h"

namespace controls {
namespace {

// Two fixed tables tie key codes and pad controls to their written names, and the functions below
// search them from start to end in both directions. Names are matched without regard to case but
// given back in the table's own spelling. A key's name may carry an Alt prefix, which is split off
// before the search and put back in front when the name is written.
constexpr KeyName kNames[] = {
    {"Escape", 1},      {"1", 2},
    {"2", 3},           {"3", 4},
    {"4", 5},           {"5", 6},
    {"6", 7},           {"7", 8},
    {"8", 9},           {"9", 10},
    {"0", 11},          {"Backspace", 14},
    {"Tab", 15},        {"Q", 16},
    {"W", 17},          {"E", 18},
    {"R", 19},          {"T", 20},
    {"Y", 21},          {"U", 22},
    {"I", 23},          {"O", 24},
    {"P", 25},          {"Enter", 28},
    {"Ctrl", 29},       {"A", 30},
    {"S", 31},          {"D", 32},
    {"F", 33},          {"G", 34},
    {"H", 35},          {"J", 36},
    {"K", 37},          {"L", 38},
    {"Shift", 42},      {"Z", 44},
    {"X", 45},          {"C", 46},
    {"V", 47},          {"B", 48},
    {"N", 49},          {"M", 50},
    {"RightShift", 54}, {"Alt", 56},
    {"Space", 57},      {"F1", 59},
    {"F2", 60},         {"F3", 61},
    {"F4", 62},         {"F5", 63},
    {"F6", 64},         {"F7", 65},
    {"F8", 66},         {"F9", 67},
    {"F10", 68},        {"F11", 87},
    {"F12", 88},        {"KeypadEnter", 156},
    {"RightCtrl", 157}, {"RightAlt", 184},
    {"Pause", 197},     {"Home", 199},
    {"Up", 200},        {"PageUp", 201},
    {"Left", 203},      {"Right", 205},
    {"End", 207},       {"Down", 208},
    {"PageDown", 209},  {"Insert", 210},
    {"Delete", 211},
};

struct PadName {
  Pad pad;
  std::string_view name, said;
};

// A control without a row here, such as kNone, has no name: lookups by control then give an empty
// text.
constexpr PadName kPads[] = {
    {Pad::kSouth, "south", "south button (A, or the cross)"},
    {Pad::kEast, "east", "east button"},
    {Pad::kWest, "west", "west button"},
    {Pad::kNorth, "north", "north button"},
    {Pad::kBack, "back", "Back"},
    {Pad::kGuide, "guide", "Guide"},
    {Pad::kStart, "start", "Start"},
    {Pad::kLeftShoulder, "left-shoulder", "left shoulder"},
    {Pad::kRightShoulder, "right-shoulder", "right shoulder"},
    {Pad::kDpadUp, "dpad-up", "d-pad up"},
    {Pad::kDpadDown, "dpad-down", "d-pad down"},
    {Pad::kDpadLeft, "dpad-left", "d-pad left"},
    {Pad::kDpadRight, "dpad-right", "d-pad right"},
    {Pad::kStickLeft, "stick-left", "left stick left"},
    {Pad::kStickRight, "stick-right", "left stick right"},
};

constexpr std::string_view kAlt = "Alt+";

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts keep a char above 127 from reaching tolower as a negative number, which is undefined.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const PadName* FindPad(Pad pad) {
  for (const PadName& p : kPads)
    if (p.pad == pad) return &p;
  return nullptr;
}

}  // namespace

std::span<const KeyName> KeyNames() { return kNames; }

// A code without a row is written as its number: 100 with Alt gives "Alt+100".
std::string NameOfKey(Key key) {
  std::string name = key.alt ? std::string(kAlt) : "";
  for (const KeyName& k : kNames)
    if (k.code == key.code) return name + std::string(k.name);
  return name + std::to_string(key.code);
}

// "alt+f4" sets alt, leaves "f4" and finds code 62. A name that matches no row leaves the code at
// Key's default, though alt may already be set.
Key KeyCalled(std::string_view name) {
  Key key;
  // The name must be longer than the prefix, so "Alt+" alone is looked up whole. The 4 is kAlt's
  // length and must change with it.
  if (name.size() > kAlt.size() && SameName(name.substr(0, 4), kAlt)) {
    key.alt = true;
    name.remove_prefix(kAlt.size());
  }
  for (const KeyName& k : kNames)
    if (SameName(k.name, name)) key.code = k.code;
  return key;
}

std::string_view DescribePad(Pad pad) {
  const PadName* found = FindPad(pad);
  return found ? found->said : "";
}

std::string_view NameOfPad(Pad pad) {
  const PadName* found = FindPad(pad);
  return found ? found->name : "";
}

Pad PadCalled(std::string_view name) {
  for (const PadName& p : kPads)
    if (SameName(p.name, name)) return p.pad;
  return Pad::kNone;
}

}  // namespace controls
