// The reader of the programs' command lines and the rows they share: the
// demo options and the two that answer without playing. A device's own
// option is one more row of its table and its setter.
#include "platform/core/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/core/core.h"
#include "platform/core/demo.h"
#include "platform/core/volume.h"

namespace core {
namespace {

// Turns argv into setter calls and one request, then either returns so that the game can start or
// tells an answer and exits. ParseCommandLine splits an argument, looks it up in the table and
// calls its setter at once, so the setters before a faulty argument have already run when the
// error is told. ReadCommandLine then acts on the result, and starts a recording after everything
// else has been settled. The same table feeds the parser and the usage text, so a new row is both
// understood and listed.
constexpr std::size_t kColumns = 80;  // of a terminal, for the usage

std::string SetRecord(std::string_view file) {
  return demo::TakeOption("--record", std::string(file));
}

std::string SetPlay(std::string_view file) {
  return demo::TakeOption("--play", std::string(file));
}

// --help and --version must stay the last two rows: AnswerOptions takes them by position. Their
// null setter is what makes ParseCommandLine note the row's request instead of storing a value.
const Option kSharedOptions[] = {
    {"--volume", nullptr, "N", "play the sound at N % (0 to 100; M mutes)",
     SetVolumeOption},
    {"--record", nullptr, "FILE",
     "record the game into the demo FILE, replaced as the game ends",
     SetRecord},
    {"--play", nullptr, "FILE",
     "show the demo FILE at its pace; Escape stops it", SetPlay},
    {"--help", "-h", nullptr, "show this help and exit", nullptr,
     Request::kHelp},
    {"--version", nullptr, nullptr, "show the version and exit", nullptr,
     Request::kVersion},
};

// The first match wins. OptionTable puts the device's rows first, so a device row would hide a
// shared one of the same name.
const Option* Find(std::span<const Option> options, std::string_view name) {
  for (const Option& option : options)
    if (name == option.name || (option.alias && name == option.alias))
      return &option;
  return nullptr;
}

// "[--scale N]", built by appending: GCC 12 at -O3 takes "[" +
// std::string for an overlapping copy (a false -Wrestrict).
std::string Bracketed(const std::string& names) {
  std::string item = "[";
  item += names;
  item += ']';
  return item;
}

// An argument split into the option it names and, for "--name=value",
// its value.
struct Given {
  std::string_view name;
  std::optional<std::string_view> value;
};

Given Split(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  // Splits at the first '=', so "--play=a=b" gives the value "a=b", and "--play=" gives an empty
  // value, which is not the same as none. An argument with a single dash stays whole.
  if (!arg.starts_with("--") || equals == std::string_view::npos)
    return {arg, std::nullopt};
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// Tells `text` and exits with `status`, or with 1 when it could not be
// told (a full disk, a closed pipe).
[[noreturn]] void Say(Tell tell, const std::string& text, int status) {
  if (!tell(text, status != 0)) status = 1;
  std::exit(status);
}

}  // namespace

std::string Names(const Option& option) {
  std::string names = option.name;
  if (option.alias) names += std::string(", ") + option.alias;
  if (option.value) names += std::string(" ") + option.value;
  return names;
}

std::string Synopsis(std::span<const Option> options, std::string_view program,
                     std::string_view operands) {
  std::string head = "usage: ";
  head += program;
  std::string synopsis = head;
  std::size_t line_start = 0;
  auto add = [&](const std::string& item) {
    // Counts the blank before the item and breaks at 80, so a wrapped line holds at most 79
    // characters: after 70, an item of 8 still fits and one of 9 moves down. An item is not split,
    // however long.
    if (synopsis.size() - line_start + 1 + item.size() >= kColumns) {
      // Set before the line feed is added, hence the 1: the index is that of the first character
      // after it.
      line_start = synopsis.size() + 1;
      synopsis += '\n';
      synopsis.append(head.size(), ' ');
    }
    synopsis += " " + item;
  };
  for (const Option& option : options)
    if (option.request == Request::kPlay) add(Bracketed(Names(option)));
  if (!operands.empty()) add(std::string(operands));
  return synopsis + "\n";
}

std::string OptionLines(std::span<const Option> options) {
  std::size_t width = 0;
  for (const Option& option : options)
    width = std::max(width, Names(option).size());
  std::string lines;
  for (const Option& option : options) {
    std::string names = Names(option);
    // The width is that of the longest names, so the unsigned subtraction cannot wrap. With
    // "--record FILE" (13) the longest, "--volume N" (10) gets 5 blanks.
    lines += "  " + names + std::string(width + 2 - names.size(), ' ') +
             option.help + "\n";
  }
  return lines;
}

std::span<const Option> AnswerOptions() {
  return std::span(kSharedOptions).last(2);
}

bool TellOnConsole(const std::string& text, bool error) {
  std::FILE* stream = error ? stderr : stdout;
  std::fputs(text.c_str(), stream);
  // Flushed here because text still buffered would be written at exit, too late for Say to change
  // the status.
  return std::fflush(stream) == 0;
}

std::vector<Option> OptionTable(std::span<const Option> device_rows) {
  std::vector<Option> table(device_rows.begin(), device_rows.end());
  table.insert(table.end(), std::begin(kSharedOptions),
               std::end(kSharedOptions));
  return table;
}

Parsed ParseCommandLine(std::span<const Option> options, int argc,
                        const char* const* argv, Operand operand) {
  Parsed parsed;
  for (int i = 1; i < argc && parsed.error.empty(); ++i) {
    const Given given = Split(argv[i]);
    const Option* option = Find(options, given.name);
    // A lone "-" counts as an operand, while an unknown "-x" is an error even for a program that
    // takes operands.
    const bool is_option = given.name.starts_with("-") && given.name != "-";
    if (!option && operand && !is_option) {
      parsed.error = operand(argv[i]);
    } else if (!option) {
      parsed.error = (given.name.starts_with("-") ? "unknown option "
                                                  : "unexpected argument ") +
                     QuotedName(argv[i]);
    } else if (option->value && !given.value && i + 1 == argc) {
      parsed.error = std::string(option->name) + " needs a value";
    } else if (!option->value && given.value) {
      parsed.error = std::string(option->name) + " takes no value";
    } else if (option->set) {
      std::string_view value = given.value.value_or("");
      // The next argument is the value whatever it looks like: "--play --help" names a file
      // "--help". The branch above has made sure that there is one.
      if (option->value && !given.value) value = argv[++i];
      parsed.error = option->set(value);
    } else {
      // Parsing goes on after a request, so "--help --bogus" ends as an error with status 2, not
      // as help.
      parsed.request = option->request;
    }
  }
  return parsed;
}

std::string Usage(std::span<const Option> options, std::string_view after) {
  return Synopsis(options, "zelmaris") + OptionLines(options) +
         std::string(after);
}

void ReadCommandLine(std::span<const Option> options, std::string_view after,
                     int argc, const char* const* argv, Tell tell) {
  Parsed parsed = ParseCommandLine(options, argc, argv);
  if (!parsed.error.empty())
    Say(tell, "zelmaris: " + parsed.error + "\n" + Usage(options, after), 2);
  if (parsed.request == Request::kHelp) Say(tell, Usage(options, after), 0);
  if (parsed.request == Request::kVersion)
    Say(tell, std::string("zelmaris ") + ZELMARIS_VERSION + "\n", 0);
  // Reached when neither an error nor a request has ended the program, so "--record FILE --help"
  // starts no recording.
  const std::string what = demo::StartRecordingOption();
  if (!what.empty())
    Say(tell, "zelmaris: " + what + "\n" + Usage(options, after), 2);
}

}  // namespace core
