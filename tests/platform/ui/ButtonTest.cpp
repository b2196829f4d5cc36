#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace sy {
namespace {

class ButtonTest : public ::testing::Test {
  protected:
    World world;
    GameObject& object = world.CreateObject("Button");
    Button& button = object.AddComponent<Button>();
    std::string taps;
};

TEST_F(ButtonTest, AClickRunsTheListenersInOrderOnlyWhileTheButtonCanBeTapped) {
    button.AddListener([this] { taps += 'a'; });
    button.AddListener([this] { taps += 'b'; });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(taps, "ab");

    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    object.SetActive(true);
    button.RemoveAllListeners();
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(taps, "ab");
}

// A listener that replaces the listeners (itself among them) finishes, the click runs the list
// it began with, and the next click runs the new one.
TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectFromTheNextClick) {
    const std::string padding(64, 'x');  // too big to sit inside the handler: freed if dropped
    button.AddListener([this, padding] {
        button.RemoveAllListeners();
        button.AddListener([this] { taps += 'n'; });
        taps += padding.substr(0, 1);
    });
    button.AddListener([this] { taps += 'b'; });
    button.Click();
    EXPECT_EQ(taps, "xb");
    button.Click();
    EXPECT_EQ(taps, "xbn");
}

TEST_F(ButtonTest, AListenerMayTapTheButtonAgain) {
    int depth = 0;
    button.AddListener([&] {
        taps += std::to_string(depth);
        if (++depth < 3) button.Click();
    });
    button.Click();
    EXPECT_EQ(taps, "012");
}

}  // namespace
}  // namespace sy
