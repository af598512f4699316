// The entries that docs list a table by, read back from the docs: the
// first column of a README table, the tags of a man page's list. A test
// compares them with what the table names (the options, the keys), so a
// row added, dropped or renamed in one fails until the other follows,
// while the docs keep their own words for what each row does.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace docs {

// The first column of the first table after the line `heading` of a
// Markdown file, a row an entry, its code spans joined as they read
// ("`--help`, `-h`" gives "--help, -h").
inline std::vector<std::string> TableColumn(const std::string& text,
                                            const std::string& heading) {
  std::vector<std::string> entries;
  std::istringstream lines(text.substr(text.find("\n" + heading + "\n") + 1));
  std::string line;
  std::getline(lines, line);  // the heading
  bool in_table = false;
  while (std::getline(lines, line)) {
    if (!line.starts_with("|")) {
      if (in_table || line.starts_with("#")) break;
      continue;
    }
    const bool rule = line.starts_with("|--") || line.starts_with("|-");
    if (in_table && !rule) {
      std::string cell = line.substr(1, line.find('|', 1) - 1);
      std::string entry;
      for (char c : cell)
        if (c != '`') entry += c;
      entries.push_back(entry.substr(
          entry.find_first_not_of(' '),
          entry.find_last_not_of(' ') - entry.find_first_not_of(' ') + 1));
    }
    in_table = true;  // the header row comes first, then the rule
  }
  return entries;
}

// The tag lines of the .TP items of a man page's section `.SH NAME`, up to
// the next section: their font macros dropped, their quoted pieces joined
// as troff sets them (".BR \-\-help \", \" \-h" gives "--help, -h").
inline std::vector<std::string> ManTags(const std::string& page,
                                        const std::string& section) {
  std::vector<std::string> tags;
  std::istringstream lines(
      page.substr(page.find("\n.SH " + section + "\n") + 1));
  std::string line;
  std::getline(lines, line);  // the .SH line
  bool tag_next = false;
  while (std::getline(lines, line) && !line.starts_with(".SH ")) {
    if (tag_next) {
      const bool alternating =
          line.size() > 2 && line[0] == '.' && line[2] != ' ';
      std::string tag;
      bool quoted = false;
      for (std::size_t i = line.find(' ') + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
          quoted = !quoted;
        else if (c == '\\' && i + 1 < line.size())
          tag += line[++i];
        else if (c != ' ' || quoted || !alternating)
          tag += c;
      }
      tags.push_back(tag);
    }
    tag_next = line == ".TP";
  }
  return tags;
}

}  // namespace docs
