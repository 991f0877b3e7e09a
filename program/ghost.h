// The practice ghost: the player's previous try in an area, frame by frame
// (world position, facing, picture), shown beside the current try at the
// same frame count from the area's start. A try is the unbroken run of play
// frames in one area; it ends with a death's intro, the area changing or the
// title, and then becomes the ghost of its area.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "render/program_layers.h"

struct Game;

class GhostKeeper {
public:
    // After each frame's step during practice.
    void observe(const Game& g);
    // Practice ended: the tries so far are kept for the next practice.
    void stop();
    // The ghost to draw in this frame, if any.
    std::optional<GhostView> view() const;
    // The previous try of an area, by its index in the stage catalogue
    // (empty for none).
    const std::vector<GhostView>& previous(int32_t area) const;

private:
    void endTry();

    std::map<int32_t, std::vector<GhostView>> previous_;
    std::vector<GhostView> current_;
    int32_t area_ = -1;   // the current try's area, -1 between tries
};
