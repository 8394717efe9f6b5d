// Serving from the blender: the jar stands on its base, full; its lid and blade fly off, and the
// player drags the jar over to the bowl. Dropped on the bowl (any overlap of the two boxes) the jar
// tips, the blended food pours out in ten streams and rises in the bowl, and the jar goes back to
// its base for good (tag 100); Next then leads to the eating scene. A drop beside the bowl sends the
// jar back to its base, to be dragged again. Back returns to a fresh blender with no ingredient.
//
// The jar can be grabbed while the lid is still flying (input is live at once), but not while it
// moves back to its base. The pour keeps the screen frozen for its 3.9 s.
#pragma once

#include "scenes/serving/ServingLayer.h"

#include <array>
#include <string_view>

class SceneTuangBlender : public ServingLayer {
public:
    static constexpr std::string_view NAME = "SceneTuangBlender";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneTuangBlender>(); }

    static constexpr int STREAMS = 10;

    SceneTuangBlender();

    // The jar has been dropped on the bowl and pours (or has poured).
    bool poured() const { return poured_; }

    int pourSoundId = -1;

    void soundEffect();
    void startTuang();
    void stopTuang();
    // The bowl's front rim goes behind the bowl so that the pour falls into it.
    void setOrderMangkok();
    // The jar goes back under the bowl, and behind its base.
    void setOrderBlender();

    kit::Sprite* jar() const { return jar_; }
    kit::Sprite* servedFood() const { return food_; }
    kit::Sprite* blendedFill() const { return fill_; }
    const std::array<kit::Sprite*, STREAMS>& streams() const { return streams_; }

protected:
    bool build() override;
    void playOpening() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    // The jar pours into the bowl and goes back to its base for good.
    void dropOnPlate() override;
    // The jar goes back to its base, to be dragged again.
    void dropMissed() override;

private:
    void pourStream(kit::Sprite& stream, int k);

    kit::Sprite* jar_ = nullptr;
    bool poured_ = false;
    kit::Sprite* blade_ = nullptr;
    kit::Sprite* base_ = nullptr;
    kit::Sprite* food_ = nullptr;
    kit::Sprite* bowlFront_ = nullptr;
    kit::Sprite* fill_ = nullptr;
    std::array<kit::Sprite*, STREAMS> streams_{};
};
