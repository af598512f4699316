// The controls' docs: the README's table of keys, the man page's KEYS and
// the browser page's touch buttons are the game's controls table.
#include "platform/controls.h"

#include <gtest/gtest.h>

#include "shell/controls.h"
#include "tests/docs/doc_check.h"

namespace {

TEST(ControlsDocs, TheReadmeTableIsTheControlsTable) {
  EXPECT_TRUE(docs::Holds("README.md", controls::Markdown(GameControls())));
}

TEST(ControlsDocs, TheManPageKeysAreTheControlsTable) {
  EXPECT_TRUE(docs::Holds("dist/zelmaris.6",
                          ".SH KEYS\n" + controls::ManPage(GameControls())));
}

// The Windows folder's README lists the usage's keys.
TEST(ControlsDocs, TheWindowsReadmeHasTheUsagesKeys) {
  EXPECT_TRUE(
      docs::Holds("dist/windows/README.txt", controls::Usage(GameControls())));
}

// Each touch button of the page names a control that has one; the program
// labels it from the table.
TEST(ControlsDocs, ThePageHasATouchButtonForEachControlWithOne) {
  const std::string page = docs::ReadSource("platform/web/shell.html");
  int buttons = 0;
  for (const controls::Action& action : GameControls()) {
    const std::string button =
        "data-action=\"" + std::string(action.name) + "\"";
    const bool has = page.find(button) != std::string::npos;
    EXPECT_EQ(has, !action.touch.empty()) << action.name;
    buttons += has;
  }
  std::size_t count = 0;
  for (std::size_t at = page.find("data-action="); at != std::string::npos;
       at = page.find("data-action=", at + 1))
    ++count;
  EXPECT_EQ(count, static_cast<std::size_t>(buttons)) << "a button of none";
}

}  // namespace
