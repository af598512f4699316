// The controls as text: the usage's lines, the README's table and the man
// page's entries, all made from the one table, so that none of them can
// name a key the program does not have.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/controls.h"

namespace controls {
namespace {

// "A, Left", "F11, Alt+Enter".
std::string KeysOf(const Action& action, std::string_view between = ", ") {
  std::string keys;
  for (const Key& key : action.keys) {
    // Code 0 marks an empty slot. Skipping it before the separator is added leaves no stray comma,
    // and an action without keys gives "".
    if (key.code == 0) continue;
    if (!keys.empty()) keys += between;
    keys += NameOfKey(key);
  }
  return keys;
}

std::string PadsOf(const Action& action) {
  std::string pads;
  for (Pad pad : action.pads) {
    if (pad == Pad::kNone) continue;
    if (!pads.empty()) pads += ", ";
    pads += DescribePad(pad);
  }
  return pads;
}

}  // namespace

std::string Usage(std::span<const Action> actions) {
  std::size_t width = 0;
  for (const Action& action : actions)
    width = std::max(width, KeysOf(action).size());
  std::string text = "Keys, and a gamepad's buttons:\n";
  for (const Action& action : actions) {
    const std::string keys = KeysOf(action);
    text += "  " + keys + std::string(width + 2 - keys.size(), ' ') +
            std::string(action.help) + "\n";
    const std::string pads = PadsOf(action);
    // The indent is the two leading blanks, the key column and its two blanks of gap, so "pad:"
    // starts right under the help text: column 14 for keys 10 wide, counted from 0.
    if (!pads.empty())
      text += std::string(width + 4, ' ') + "pad: " + pads + "\n";
  }
  return text;
}

std::string Markdown(std::span<const Action> actions) {
  std::string text =
      "| Keys | Gamepad | Touch | Does |\n"
      "|------|---------|-------|------|\n";
  for (const Action& action : actions)
    text += "| " + KeysOf(action) + " | " + PadsOf(action) + " | " +
            std::string(action.touch) + " | " + std::string(action.help) +
            " |\n";
  return text;
}

std::string KeysLine(std::span<const Action> actions) {
  std::string line;
  for (const Action& action : actions) {
    if (!line.empty()) line += "; ";
    line += KeysOf(action) + ": " + std::string(action.help);
  }
  return line;
}

std::string ManPage(std::span<const Action> actions) {
  std::string text;
  for (const Action& action : actions) {
    // Looks at the second slot alone, so an action's keys must fill the slots from the first on.
    // With several, .BR sets its arguments in bold and roman by turns: A ", " Left prints both
    // keys bold and the comma roman.
    const bool several = action.keys[1].code != 0;
    text += ".TP\n" + std::string(several ? ".BR " : ".B ") +
            KeysOf(action, " \", \" ") + "\n";
    std::string help(action.help);
    // The help is copied first, then made a sentence: a capital here and the full stop below.
    help[0] = static_cast<char>(std::toupper(help[0]));
    text += help + ".";
    const std::string pads = PadsOf(action);
    if (!pads.empty()) text += " A gamepad: " + pads + ".";
    text += "\n";
  }
  return text;
}

}  // namespace controls
