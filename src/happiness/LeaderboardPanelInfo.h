#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Text;

// The labels of one leaderboard row. A row also has the children "ScoreIcon" and
// "ScoreIconPop", the happiness and the population icon.
class LeaderboardPanelInfo : public Component {
  public:
    Ref<Text> rank;
    Ref<Text> displayName;
    Ref<Text> score;
};

}  // namespace sy
