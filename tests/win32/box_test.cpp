// zelmaris.exe started with no console, as Explorer starts it, answers
// --help, --version and a bad option in a message box captioned
// "Zelmaris", and ends with the answer's status once the box is closed.
// Started from a console, the answers go there (options.sh).
#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

struct Asked {
  const char* argument;
  int status;
};

// Named by its argument in the tests' names.
void PrintTo(const Asked& asked, std::ostream* out) { *out << asked.argument; }

class NoConsoleTest : public WindowTest,
                      public testing::WithParamInterface<Asked> {};

TEST_P(NoConsoleTest, AnswersInABox) {
  // Started through wine's start, as Explorer starts a program: no
  // console, no standard handles.
  Process program(Spawn({ZELMARIS_WINE_SH, wine_.dir(), "start", "/wait",
                         "/unix", ZELMARIS_WINDOWS_GAME, GetParam().argument})
                      .With(x_.DisplayEnv())
                      .In(folder_.path()));
  const auto box = x_.FindWindow("Zelmaris", milliseconds(20000));
  ASSERT_TRUE(box) << "no window captioned Zelmaris";
  // Return as a player presses it, the pointer over the box: with no
  // window manager the window under the pointer takes the keys.
  const Geometry at = x_.WindowGeometry(*box);
  x_.Tool({"xdotool", "mousemove", std::to_string(at.x + at.width / 2),
           std::to_string(at.y + at.height / 2)});
  x_.Tap("Return");
  EXPECT_EQ(program.Wait(milliseconds(5000)), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoConsoleTest,
                         testing::Values(Asked{"--help", 0},
                                         Asked{"--version", 0},
                                         Asked{"--bogus", 2}),
                         [](const testing::TestParamInfo<Asked>& info) {
                           return std::string(info.param.argument + 2);
                         });

}  // namespace
}  // namespace e2e
