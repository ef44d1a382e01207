// The Hamlib rig against Hamlib's own dummy rig (model 1), in process: each
// command of the receiver's set is carried out through libhamlib, checked on
// the rig through Hamlib's API, and read back into the status line. A dummy
// with capabilities taken away stands for a rig that lacks them.
#include "platform/far_end/hamlib_rig.h"

#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "tests/platform/far_end/bursts.h"

namespace platform {
namespace {

constexpr int kNone = ReceiverPlan::kNone;

HamlibTarget Dummy() {
  HamlibTarget target;
  target.model = RIG_MODEL_DUMMY;
  target.name = "hamlib:1:/dev/null";
  return target;
}

// A plan from the bytes of one burst.
ReceiverPlan PlanOf(const std::string& burst) {
  const std::vector<ReceiverPlan> plans = kestrel_test::PlansOf(burst);
  EXPECT_LE(plans.size(), 1u) << burst;
  return plans.empty() ? ReceiverPlan{} : plans.front();
}

class DummyRig : public ::testing::Test {
 protected:
  void SetUp() override { OpenRig(); }

  void OpenRig(std::function<void(RIG*)> after_open = nullptr) {
    rig_ = std::make_unique<HamlibRig>(Dummy());
    rig_->after_open = std::move(after_open);
    std::string reason;
    ASSERT_TRUE(rig_->Open(reason)) << reason;
  }

  // Carries out one burst; its status line, and what was noted.
  std::string Perform(const std::string& burst) {
    const RigAnswer answer = rig_->Perform(PlanOf(burst));
    EXPECT_FALSE(answer.lost) << burst;
    for (const std::string& note : answer.notes) notes_.push_back(note);
    return StatusLine(answer.status);
  }

  // The rig as Hamlib itself reports it.
  freq_t Frequency() {
    freq_t f = 0;
    EXPECT_EQ(rig_get_freq(rig_->rig(), RIG_VFO_CURR, &f), RIG_OK);
    return f;
  }
  rmode_t Mode(pbwidth_t* width = nullptr) {
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t w = 0;
    EXPECT_EQ(rig_get_mode(rig_->rig(), RIG_VFO_CURR, &mode, &w), RIG_OK);
    if (width != nullptr) *width = w;
    return mode;
  }
  int Level(setting_t level) {
    value_t value;
    value.i = -1;
    EXPECT_EQ(rig_get_level(rig_->rig(), RIG_VFO_CURR, level, &value), RIG_OK);
    return value.i;
  }
  int Channel() {
    int channel = -1;
    EXPECT_EQ(rig_get_mem(rig_->rig(), RIG_VFO_CURR, &channel), RIG_OK);
    return channel;
  }

  std::unique_ptr<HamlibRig> rig_;
  std::vector<std::string> notes_;
};

TEST_F(DummyRig, EveryModeOfTheTableReachesTheRigAndReadsBack) {
  // The dummy has every mode but FAX; FAX is the next test's.
  const struct {
    const char* burst;
    rmode_t mode;
  } cases[] = {
      {"D0", RIG_MODE_RTTY}, {"D1", RIG_MODE_CW}, {"D2", RIG_MODE_USB},
      {"D3", RIG_MODE_LSB},  {"D4", RIG_MODE_AM}, {"D5", RIG_MODE_FM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    const std::string line = Perform(std::string("H1") + c.burst);
    EXPECT_EQ(Mode(), c.mode);
    EXPECT_EQ(line.substr(13, 2), c.burst);
  }
  EXPECT_TRUE(notes_.empty());
}

// Hamlib keeps what it last read for half a second; the status line is read
// from the rig itself every time.
TEST_F(DummyRig, EveryReadAsksTheRig) {
  for (const hamlib_cache_t cache : {HAMLIB_CACHE_FREQ, HAMLIB_CACHE_MODE, HAMLIB_CACHE_WIDTH}) {
    EXPECT_EQ(rig_get_cache_timeout_ms(rig_->rig(), cache), 0) << cache;
  }
}

TEST_F(DummyRig, FrequencyInTenHertzUnits) {
  const std::string line = Perform("H1F00712000");
  EXPECT_EQ(Frequency(), 7120000.0);
  EXPECT_EQ(line.substr(4, 9), "F00712000");
  Perform("F45600000");
  EXPECT_EQ(Frequency(), 456000000.0);
  Perform("F00009010");
  EXPECT_EQ(Frequency(), 90100.0);
}

TEST_F(DummyRig, BandwidthsAreTheRigsPassbandsForTheMode) {
  // The dummy's USB passbands: wide 3000, normal 2400, narrow 1800 Hz.
  const struct {
    const char* burst;
    pbwidth_t width;
    const char* reported;
  } cases[] = {
      {"D2B0", 3000, "B0"},
      {"B1", 2400, "B1"},
      {"B2", 1800, "B2"},
      // Aux is the rig's normal passband, which reads back as Inter.
      {"B3", 2400, "B1"},
      // A mode change keeps the bandwidth: narrow in AM is 2400 Hz.
      {"B2", 1800, "B2"},
      {"D4", 2400, "B2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    const std::string line = Perform(c.burst);
    pbwidth_t width = 0;
    Mode(&width);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(line.substr(15, 2), c.reported);
  }
  EXPECT_TRUE(notes_.empty());
}

TEST_F(DummyRig, GainIsTheAgcLevelAndTheAttenuatorTheFirstStep) {
  const struct {
    const char* burst;
    int agc;
    int attenuation;
    const char* reported;
  } cases[] = {
      {"G0A0", RIG_AGC_SLOW, 0, "G0A0"},
      {"G1A1", RIG_AGC_FAST, 10, "G1A1"},
      {"G2", RIG_AGC_OFF, 10, "G2A1"},
      {"A0", RIG_AGC_OFF, 0, "G2A0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    const std::string line = Perform(c.burst);
    EXPECT_EQ(Level(RIG_LEVEL_AGC), c.agc);
    EXPECT_EQ(Level(RIG_LEVEL_ATT), c.attenuation);
    EXPECT_EQ(line.substr(17, 4), c.reported);
  }
}

TEST_F(DummyRig, ChannelsAreTheRigsMemoryAndTheStoreKeepsTheVfoThere) {
  EXPECT_EQ(Perform("H1C005").substr(0, 4), "C005");
  EXPECT_EQ(Channel(), 5);
  // Memory-store mode: the channel, then the settings and "E1".
  Perform("H1F00941000D2B2E1");
  channel_t stored{};
  stored.vfo = RIG_VFO_MEM;
  stored.channel_num = 5;
  ASSERT_EQ(rig_get_channel(rig_->rig(), RIG_VFO_MEM, &stored, 1), RIG_OK);
  std::free(stored.ext_levels);
  EXPECT_EQ(stored.freq, 9410000.0);
  EXPECT_EQ(stored.mode, RIG_MODE_USB);

  // Tuned elsewhere, then the channel again: the rig is back on what it holds.
  Perform("H1C006");
  Perform("F00500000D4");
  EXPECT_EQ(Frequency(), 5000000.0);
  const std::string line = Perform("H1C005");
  EXPECT_EQ(Frequency(), 9410000.0);
  EXPECT_EQ(Mode(), RIG_MODE_USB);
  EXPECT_EQ(line.substr(0, 15), "C005F00941000D2");
  // An empty channel leaves the rig as it is.
  EXPECT_EQ(Perform("C007").substr(0, 15), "C007F00941000D2");
  EXPECT_TRUE(notes_.empty());
}

TEST_F(DummyRig, WhatTheRigLacksIsSkippedToldOnceAndNeverReportedAsDone) {
  Perform("H1F00712000D4");
  // The dummy has no FAX mode: it stays in AM, which is what the line says.
  EXPECT_EQ(Perform("D6").substr(13, 2), "D4");
  EXPECT_EQ(Mode(), RIG_MODE_AM);
  // Memory channels 0 to 18 only: channel 150 is not selected.
  EXPECT_EQ(Perform("C009").substr(0, 4), "C009");
  EXPECT_EQ(Perform("C150").substr(0, 4), "C009");
  EXPECT_EQ(Channel(), 9);
  // Asked again, they are not told again.
  Perform("D6");
  Perform("C151");
  ASSERT_EQ(notes_.size(), 2u);
  EXPECT_EQ(notes_[0], "hamlib:1:/dev/null: the rig has no FAX mode");
  EXPECT_EQ(notes_[1].rfind("hamlib:1:/dev/null: cannot select memory channel 150 (", 0), 0u)
      << notes_[1];
}

TEST_F(DummyRig, ARigWithoutAgcOrAttenuatorControlReportsWhatItHas) {
  rig_.reset();
  OpenRig([](RIG* rig) {
    rig->state.has_set_level &= ~(RIG_LEVEL_AGC | RIG_LEVEL_ATT);
    rig->state.attenuator[0] = 0;
    rig->state.mode_list &= ~RIG_MODE_RTTY;
  });
  const int agc_before = Level(RIG_LEVEL_AGC);
  ASSERT_EQ(agc_before, RIG_AGC_OFF);
  // The rig's own AGC and attenuator on the status bar, never the Slow and
  // On that were asked for.
  const std::string line = Perform("H1F00712000D0G0A1");
  EXPECT_EQ(line.substr(17, 4), "G2A0");
  EXPECT_EQ(Level(RIG_LEVEL_AGC), agc_before);
  EXPECT_EQ(Level(RIG_LEVEL_ATT), 0);
  EXPECT_NE(Mode(), RIG_MODE_RTTY);
  EXPECT_NE(line.substr(13, 2), "D0");
  EXPECT_EQ(Frequency(), 7120000.0) << "what the rig can do is still done";
  const std::vector<std::string> expected = {
      "hamlib:1:/dev/null: the rig has no RTTY mode",
      "hamlib:1:/dev/null: the rig's AGC cannot be set",
      "hamlib:1:/dev/null: the rig has no attenuator",
  };
  EXPECT_EQ(notes_, expected);
}

// The S-meter is the STRENGTH level, where the rig has it; the dummy's
// moves on its own, so its reading is checked against the dummy's.
TEST_F(DummyRig, TheSMeterIsTheStrengthLevelWhereTheRigHasIt) {
  ASSERT_TRUE(rig_->HasStrength());
  const StrengthAnswer answer = rig_->ReadStrength();
  EXPECT_FALSE(answer.lost);
  EXPECT_TRUE(answer.read);
  EXPECT_GE(answer.db, -80);
  EXPECT_LE(answer.db, 60);

  rig_.reset();
  OpenRig([](RIG* rig) { rig->state.has_get_level &= ~RIG_LEVEL_STRENGTH; });
  EXPECT_FALSE(rig_->HasStrength());
  rig_->Close();
  EXPECT_FALSE(rig_->HasStrength());
  EXPECT_TRUE(rig_->ReadStrength().lost) << "a closed rig";
}

TEST_F(DummyRig, WhatARigCannotReportReadsAsUnknown) {
  rig_.reset();
  OpenRig([](RIG* rig) { rig->state.has_get_level &= ~(RIG_LEVEL_AGC | RIG_LEVEL_ATT); });
  // "?" on the status bar for the gain and the attenuator.
  EXPECT_EQ(Perform("H1G1A1").substr(17, 4), "G9A9");
}

int RefusedFrequency(RIG*, vfo_t, freq_t*) {
  return -RIG_ERJCTED;
}
int RefusedChannel(RIG*, vfo_t, int*) {
  return -RIG_ERJCTED;
}
int RefusedLevel(RIG*, vfo_t, setting_t, value_t*) {
  return -RIG_ERJCTED;
}

// A rig that answers but not what it is asked (Hamlib taking the echo of a
// command for the reply, and the backend refusing it): what was not read
// back is unknown, never the value set or read last, and the answer says the
// read-back failed. A read the rig does not have at all is no failure.
TEST_F(DummyRig, ARefusedReadBackIsUnknownAndSaysSo) {
  const struct {
    const char* what;
    void (*change)(rig_caps& caps);
    const char* line;  // after C005, then F00712000G0A1
    bool failed;
  } cases[] = {
      {"the frequency refused", [](rig_caps& caps) { caps.get_freq = RefusedFrequency; },
       "C005F????????D4B0G0A1", true},
      {"the channel refused", [](rig_caps& caps) { caps.get_mem = RefusedChannel; },
       "C???F00712000D4B0G0A1", true},
      {"the levels refused", [](rig_caps& caps) { caps.get_level = RefusedLevel; },
       "C005F00712000D4B0G9A9", true},
      {"no frequency to read", [](rig_caps& caps) { caps.get_freq = nullptr; },
       "C005F????????D4B0G0A1", false},
      {"no channel to read", [](rig_caps& caps) { caps.get_mem = nullptr; },
       "C005F00712000D4B0G0A1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig_.reset();
    rig_caps caps{};
    OpenRig([&](RIG* rig) {
      caps = *rig->caps;
      rig->caps = &caps;
    });
    ASSERT_FALSE(rig_->Perform(PlanOf("H1F00500000D4B0G2A0")).read_back_failed);
    ASSERT_FALSE(rig_->Perform(PlanOf("H1C005")).read_back_failed);
    c.change(caps);
    const RigAnswer answer = rig_->Perform(PlanOf("H1F00712000G0A1"));
    EXPECT_FALSE(answer.lost);
    EXPECT_EQ(answer.read_back_failed, c.failed);
    EXPECT_EQ(StatusLine(answer.status), std::string(c.line) + "\r\n");
    rig_.reset();  // closed while its capabilities are still there
  }
}

TEST_F(DummyRig, APassbandTheRigLacksTakesTheNormalOne) {
  // FM on the dummy has no wide passband.
  const std::string line = Perform("D5B0");
  pbwidth_t width = 0;
  EXPECT_EQ(Mode(&width), RIG_MODE_FM);
  EXPECT_EQ(width, 15000);
  EXPECT_EQ(line.substr(13, 4), "D5B1");
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0],
            "hamlib:1:/dev/null: the rig has no Wide passband in FM; it takes its normal one");
}

TEST(HamlibRig, ARigThatCannotBeOpenedSaysWhyInHamlibsWords) {
  const struct {
    HamlibTarget target;
    const char* reason;
  } cases[] = {
      {{3073, "/nonexistent/ttyUSB9", 19200, "hamlib:3073:/nonexistent/ttyUSB9:19200"},
       "hamlib:3073:/nonexistent/ttyUSB9:19200: IO error (serial_open: Unable to open "
       "/nonexistent/ttyUSB9 - No such file or directory)"},
      {{999999, "/dev/null", 0, "hamlib:999999:/dev/null"},
       "hamlib:999999:/dev/null: Hamlib has no rig model 999999 (rigctl -l lists them)"},
  };
  for (const auto& c : cases) {
    HamlibRig rig(c.target);
    std::string reason;
    EXPECT_FALSE(rig.Open(reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(rig.rig(), nullptr);
  }
}

}  // namespace
}  // namespace platform
