// Node tags the game reads back as state.
#pragma once

// The running scene's layer: code that holds only the running scene finds the screen by it.
inline constexpr int SCENE_LAYER_TAG = 1;
