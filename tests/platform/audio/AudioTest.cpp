/*
 * Checks the synthesized sounds as raw samples, then the audio system with a failed device, an
 * off-screen one and none at all. Nothing has to be heard: the system counts requested and heard
 * effects itself, and those counters are what the tests read. The SDL driver is chosen through an
 * environment variable, which must be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/audio/SoundSynth.h"
#include "platform/haptics/HapticsSystem.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::string old_;
};

// Largest absolute sample in the half-open range from..to. An end beyond the data is cut off, and
// an empty range gives 0.
int Peak(const std::vector<std::int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

TEST(SoundSynthTest, EveryEffectAndTheMusicAreAudibleUnclippedAndStartAndEndSilent) {
    constexpr int rate = 44100;
    for (int i = 0; i < kSoundCount; ++i) {
        SCOPED_TRACE(i);
        auto s = SynthesizeSound(Sound(i), rate);
        // At 44100 samples a second this asks for more than 441, which also makes front() and the
        // last four samples below valid to read.
        ASSERT_GT(s.size(), size_t(rate / 100));
        EXPECT_LT(s.size(), size_t(rate));  // effects are short
        EXPECT_GT(Peak(s, 0, s.size()), 3000);
        // Full scale is 32767, so a peak of 32000 or more counts as too close to clipping.
        EXPECT_LT(Peak(s, 0, s.size()), 32000);
        EXPECT_LT(std::abs(int(s.front())), 200);
        EXPECT_LT(Peak(s, s.size() - 4, s.size()), 300);
    }
    auto music = SynthesizeMusicLoop(rate);
    EXPECT_GT(music.size(), size_t(rate * 8));
    EXPECT_GT(Peak(music, 0, music.size()), 3000);
    // The loop's seam: silence at both ends, so it repeats without a click.
    EXPECT_LT(std::abs(int(music.front())), 200);
    EXPECT_LT(Peak(music, music.size() - 4, music.size()), 300);
}

TEST(AudioSystemTest, WithoutADeviceTheGameGoesOnSilentAfterOneLogLine) {
    test::LogCapture log;
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    AudioSystem& audio = InstallAudio(world, OpenSdlMixerAudio());
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(log.Count("no sound device"), 1) << log.All();
    // An effect still counts as heard with no device, so game logic and tests behave alike on a
    // silent machine.
    Audio::Play(Sound::Unlock);
    world.StepFrames(5);
    EXPECT_EQ(audio.heardCount(Sound::Unlock), 1);
    EXPECT_EQ(log.Count("no sound device"), 1);
}

TEST(AudioSystemTest, OnAnOffScreenDeviceEffectsAndMusicPlay) {
    test::LogCapture log;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    AudioSystem& audio = InstallAudio(world, OpenSdlMixerAudio());
    ASSERT_TRUE(audio.hasDevice()) << log.All();
    for (int i = 0; i < kSoundCount; ++i)
        audio.Play(Sound(i));
    // The switches and focus changes have no expectations of their own; they must simply run
    // without trouble on an open device.
    audio.SetMusicOn(false);
    audio.SetMusicOn(true);
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    world.StepFrames(3);
    EXPECT_EQ(audio.heardCount(Sound::Serve), 1);
}

TEST(AudioSystemTest, SwitchedOffOrRepeatedTooSoonAnEffectIsNotHeard) {
    World world;
    AudioSystem& audio = Audio::Instance();
    audio.Play(Sound::Coin);
    audio.Play(Sound::Coin);  // the same instant: heard once
    world.StepSeconds(AudioSystem::kRepeatGap * 2);
    audio.Play(Sound::Coin);
    EXPECT_EQ(audio.requestCount(Sound::Coin), 3);
    EXPECT_EQ(audio.heardCount(Sound::Coin), 2);
    audio.SetSoundOn(false);
    world.StepSeconds(1.0);
    // Time has moved on, so this is not a repeat in the same instant, and the heard count stays at
    // 2.
    audio.Play(Sound::Coin);
    EXPECT_EQ(audio.heardCount(Sound::Coin), 2);
}

TEST(AudioSystemTest, HapticPulsesAreDoubledAsATick) {
    World world;
    AudioSystem& audio = InstallAudio(world, nullptr);
    Haptics::Play(HapticPattern::Medium);
    EXPECT_EQ(audio.heardCount(Sound::Pulse), 1);
}

}  // namespace
}  // namespace sy
