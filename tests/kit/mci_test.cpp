// The music device's command strings: the five commands the game sends are
// accepted in the forms it writes them; anything else is refused with an
// error and leaves the device as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "kit/audio_fixtures.h"
#include "kit/kit.h"
#include "kit/win32.h"

namespace {

using namespace audio_fixtures;

// Sends a command with no reply buffer and no callback window, and returns the device's error
// code; 0 means the command was accepted.
MCIERROR Send(const std::string& cmd) { return mciSendStringA(cmd.c_str(), nullptr, 0, nullptr); }

// Gives each test a kit with no music device open and a scratch folder holding a valid MIDI file,
// the same file under a path with a space, and two names that open has to refuse.
class MciCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    ASSERT_TRUE(WriteBytes(dir_ / "tune.mid", MakeMidi()));
    // The result is not checked here: if the folder could not be made, the write on the next line
    // fails and stops the test.
    mkdir((dir_ / "with space").c_str(), 0700);
    ASSERT_TRUE(WriteBytes(dir_ / "with space/tune.mid", MakeMidi()));
    // WAV data under a MIDI name. The file exists, so open has to look at its contents to answer
    // MCIERR_INVALID_FILE.
    ASSERT_TRUE(WriteBytes(dir_ / "wave.mid", MakeWav(0.1)));
    // A directory with a music file's name, which open has to report as MCIERR_FILE_NOT_FOUND.
    mkdir((dir_ / "folder.mid").c_str(), 0700);
    tune_ = dir_ / "tune.mid";
  }
  void TearDown() override { KitEnd(); }

  ScratchDir dir_;
  std::string tune_;
};

// Walks the device through its life in order. Stop ends the music but keeps the alias, so close
// still succeeds after it; close removes the alias, so a second close fails.
TEST_F(MciCommands, TheGamesCommandsAreAccepted) {
  // As the title screen and the track player send them.
  EXPECT_EQ(Send("open " + tune_ + " type MPEGvideo alias music"), 0u);
  EXPECT_EQ(Send("setaudio music volume to 280"), 0u);
  EXPECT_EQ(Send("play music repeat"), 0u);
  EXPECT_TRUE(KitMusicStarted());
  EXPECT_EQ(Send("stop music"), 0u);
  EXPECT_FALSE(KitMusicStarted());
  EXPECT_EQ(Send("close music"), 0u);
  // Closed: the device is gone.
  EXPECT_EQ(Send("play music repeat"), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(Send("close music"), MCIERR_INVALID_DEVICE_NAME);
}

// Keywords and aliases match in any case, and runs of blanks or tabs count as one separator. An
// unquoted path may hold spaces, since it runs up to the type or alias keyword.
TEST_F(MciCommands, AcceptedSpellings) {
  const std::string spaced = dir_ / "with space/tune.mid";
  const std::vector<std::string> opens = {
      "open " + tune_ + " alias music",                         // no type
      "OPEN \"" + spaced + "\" TYPE mpegvideo ALIAS Music",     // quoted, any case
      "open " + spaced + " type MPEGvideo alias music",         // spaces, unquoted
      "  open   " + tune_ + "   type MPEGvideo\talias music  ",  // extra blanks
  };
  for (const std::string& open : opens) {
    SCOPED_TRACE(open);
    EXPECT_EQ(Send(open), 0u);
    // Runs after each open to prove that the alias was really registered. Volume 5000 is accepted
    // like 1000, and the final close lets the next spelling start with no device open.
    for (const char* cmd : {"Play MUSIC Repeat", "setaudio music volume to 0", "setaudio music volume to 1000",
                            "setaudio music volume to 5000", "  stop   music  ", "close music"})
      EXPECT_EQ(Send(cmd), 0u) << cmd;
  }
  // The reply buffer is emptied.
  char reply[8] = "junk";
  EXPECT_EQ(Send("open " + tune_ + " alias music"), 0u);
  // Called directly because Send passes no buffer. The buffer starts as "junk", so an empty string
  // afterwards shows that the call wrote to it.
  EXPECT_EQ(mciSendStringA("stop music", reply, sizeof reply, nullptr), 0u);
  EXPECT_EQ(reply[0], '\0');
}

// Music is started first as a witness: a refused command that stopped or closed the device would
// show in KitMusicStarted.
TEST_F(MciCommands, MalformedCommandsAreRefusedAndChangeNothing) {
  ASSERT_EQ(Send("open " + tune_ + " type MPEGvideo alias music"), 0u);
  ASSERT_EQ(Send("play music repeat"), 0u);
  const struct {
    std::string cmd;
    MCIERROR error;
  } cases[] = {
      {"", MCIERR_MISSING_COMMAND_STRING},
      {"   ", MCIERR_MISSING_COMMAND_STRING},
      {"pause music", MCIERR_UNRECOGNIZED_COMMAND},
      {"delete music", MCIERR_UNRECOGNIZED_COMMAND},
      {"sh -c 'rm -rf /'", MCIERR_UNRECOGNIZED_COMMAND},
      {"stop", MCIERR_MISSING_DEVICE_NAME},
      {"stop other", MCIERR_INVALID_DEVICE_NAME},
      {"stop \"music\"", MCIERR_INVALID_DEVICE_NAME},
      {"stop music now", MCIERR_UNRECOGNIZED_KEYWORD},
      {"close music please", MCIERR_UNRECOGNIZED_KEYWORD},
      {"play music", MCIERR_MISSING_PARAMETER},
      {"play music notify", MCIERR_UNRECOGNIZED_KEYWORD},
      {"play music repeat now", MCIERR_UNRECOGNIZED_KEYWORD},
      {"setaudio music volume to", MCIERR_MISSING_PARAMETER},
      {"setaudio music volume 5", MCIERR_MISSING_PARAMETER},
      {"setaudio music treble to 5", MCIERR_UNRECOGNIZED_KEYWORD},
      {"setaudio music volume to -5", MCIERR_BAD_INTEGER},
      {"setaudio music volume to 12abc", MCIERR_BAD_INTEGER},
      {"setaudio music volume to 1234567890", MCIERR_BAD_INTEGER},
      {"setaudio music volume to 5 now", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open", MCIERR_MISSING_PARAMETER},
      {"open " + tune_, MCIERR_MISSING_PARAMETER},
      {"open " + tune_ + " type MPEGvideo", MCIERR_MISSING_PARAMETER},
      {"open " + tune_ + " type MPEGvideo alias", MCIERR_MISSING_PARAMETER},
      {"open " + tune_ + " type cdaudio alias music", MCIERR_INVALID_DEVICE_NAME},
      {"open " + tune_ + " alias music extra", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open \"" + tune_ + " type MPEGvideo alias music", MCIERR_NO_CLOSING_QUOTE},
      {"open \"" + tune_ + "\"x alias music", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open alias music", MCIERR_MISSING_PARAMETER},
      {"open " + (dir_ / "missing.mid") + " type MPEGvideo alias music", MCIERR_FILE_NOT_FOUND},
      {"open data\\no_such_track.mid type MPEGvideo alias music", MCIERR_FILE_NOT_FOUND},
      {"open " + (dir_ / "folder.mid") + " type MPEGvideo alias music", MCIERR_FILE_NOT_FOUND},
      {"open " + (dir_ / "wave.mid") + " type MPEGvideo alias music", MCIERR_INVALID_FILE},
      {"open \"\" alias music", MCIERR_FILE_NOT_FOUND},
      {"open " + std::string(2000, 'a') + " alias music", MCIERR_PARAM_OVERFLOW},
  };
  // Checked after each case, so the command that disturbed the music is the one named. For the
  // open cases this means the new file has to be accepted before the old device is given up.
  for (const auto& c : cases) {
    EXPECT_EQ(Send(c.cmd), c.error) << c.cmd;
    EXPECT_TRUE(KitMusicStarted()) << c.cmd;
  }
  // A null command cannot go through Send, which builds a std::string from its argument.
  EXPECT_EQ(mciSendStringA(nullptr, nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
  // The device opened first is still the one playing.
  EXPECT_EQ(Send("stop music"), 0u);
  EXPECT_EQ(Send("close music"), 0u);
}

// Each command needs an alias that an earlier open registered; without one the answer is an error,
// not silent success.
TEST_F(MciCommands, NothingIsOpenBeforeTheFirstOpen) {
  // The track player stops and closes before its first open.
  for (const char* cmd : {"stop music", "close music", "setaudio music volume to 100", "play music repeat"})
    EXPECT_EQ(Send(cmd), MCIERR_INVALID_DEVICE_NAME) << cmd;
  EXPECT_FALSE(KitMusicStarted());
}

// There is one device at a time. A successful open under another alias stops the music and drops
// the old alias, and the new device stays silent until its own play command.
TEST_F(MciCommands, ASecondOpenReplacesTheFirst) {
  ASSERT_EQ(Send("open " + tune_ + " type MPEGvideo alias music"), 0u);
  ASSERT_EQ(Send("play music repeat"), 0u);
  ASSERT_EQ(Send("open " + tune_ + " type MPEGvideo alias tune"), 0u);
  EXPECT_FALSE(KitMusicStarted());
  EXPECT_EQ(Send("stop music"), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(Send("play tune repeat"), 0u);
  EXPECT_TRUE(KitMusicStarted());
}

}  // namespace
