// The replay trace's game-state fields: every value of shell/state.h that
// a picture record shows, by name, in order, and each record list whole.
#include "tools/replay/state_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/records.h"
#include "shell/state.h"

namespace {

// The state lives in globals and in record lists shared by the whole process, so the test fills
// them directly and empties the lists again. The expected text shows that a particle holds four
// values but only its first two are written.
TEST(StateWriterTest, WritesEveryFieldAndListInTheRecordsOrder) {
  level = 3, wave = 2, lives = -1, score = 12345, aliensleft = 2;
  player1x = 4, player1y = 184, fireheld = 1, playerdead = 0;
  levelcomplete = 1, quitgame = 0, speedx = -2, falldelay = 7;
  animframecount = 5;
  *New<rec::alien>() = {10, 20, 0, 1};
  // Deleted once a third alien exists, which leaves a gap between two live records. The output
  // must skip it and keep the order of the others.
  rec::alien* gone = New<rec::alien>();
  *New<rec::alien>() = {26, 20, 1, 0};
  Delete(gone);
  *New<rec::player1bullet>() = {6, 176};
  *New<rec::particle>() = {160.5f, 99.25f, 1.0f, 1.0f};
  *New<rec::particle>() = {-3.75f, 0.1f, 0.0f, 0.0f};

  std::string out;
  WriteGameState(out);
  EXPECT_EQ(out,
            ",\"level\":3,\"wave\":2,\"lives\":-1,\"score\":12345,"
            "\"aliensleft\":2,\"player1x\":4,\"player1y\":184,\"fireheld\":1,"
            "\"playerdead\":0,\"levelcomplete\":1,\"quitgame\":0,"
            "\"speedx\":-2,\"falldelay\":7,\"animframecount\":5,"
            "\"alien\":[[10,20,0,1],[26,20,1,0]],"
            "\"player1bullet\":[[6,176]],\"alienbullet\":[],"
            "\"particle\":[[160.5,99.25],[-3.75,0.1]]");

  Clear<rec::alien>();
  Clear<rec::player1bullet>();
  Clear<rec::particle>();
  *New<rec::alienbullet>() = {100, 50};
  *New<rec::alienbullet>() = {101, 58};
  // Emptied so that the search below sees the second state alone.
  out.clear();
  WriteGameState(out);
  EXPECT_NE(out.find(",\"alien\":[],\"player1bullet\":[],"
                     "\"alienbullet\":[[100,50],[101,58]],\"particle\":[]"),
            std::string::npos)
      << out;
  // Leaves no records behind for a later test in this process.
  Clear<rec::alienbullet>();
}

}  // namespace
