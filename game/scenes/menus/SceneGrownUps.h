// The grown-ups' corner, reached from the settings page through the host's grown-up gate. One
// panel of rows, each a picture and a word on the left and its choices as picture buttons, a ring
// round the chosen one:
//
//   music        off, low, medium, full         VeltaAudio::setMusicLevel (the menu's toggle agrees)
//   effects      off, low, medium, full         VeltaAudio::setEffectsLevel
//   tap          hold / tap to start and stop   CustomVar::setTapInsteadOfHold
//   calm         off / on                       GrownUpOptions::setCalmPlay
//   break        off, 15, 30, 45 minutes        GrownUpOptions::setBreakMinutes
//   kept         the analytics lines the host keeps on this device, and a button to erase them
//   start over   all progress back to a first launch, asked twice; then the game starts afresh
//
// Every choice applies and is stored at once. Close and the back key return to the settings page.
#pragma once

#include "framework/SceneLayer.h"

#include <array>
#include <string_view>

namespace kit {
class Label;
class Menu;
class Node;
class Sprite;
} // namespace kit

class SceneGrownUps : public SceneLayer {
public:
    static constexpr std::string_view NAME = "SceneGrownUps";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneGrownUps>(); }

    // The rows with choices, top to bottom.
    enum Row { MUSIC, EFFECTS, TAP, CALM, BREAK, ROW_COUNT };
    // Where this screen leaves to (its nextScene codes): back to the settings page, or the fresh
    // start after starting over.
    struct Exit {
        enum : int { TO_SETTINGS = 0, TO_FIRST_LAUNCH = 2 };
    };

    void ButtonCloseCallback() { leave(Exit::TO_SETTINGS); }
    // Chooses the `index`-th choice of a row (as its button does).
    void choose(Row row, int index);
    void ButtonEraseCallback();
    // The first tap asks; a yes asks again; the second yes starts over. No closes the question.
    void ButtonStartOverCallback();
    void ButtonYesCallback();
    void ButtonNoCallback();

    // What the analytics line shows for a count (-1: the host has not said).
    static std::string keptText(int lines);

protected:
    bool build() override;
    void onBackKey() override;
    void update(float dt) override;

private:
    // Puts each row's ring round its stored choice.
    void showChoices();
    void showQuestion(int step);

    std::array<kit::Sprite*, ROW_COUNT> rings{};
    kit::Label* keptLabel = nullptr;
    int keptShown = -2;
    kit::Menu* options = nullptr;
    kit::Node* question = nullptr;
    kit::Label* questionTitle = nullptr;
    kit::Label* questionText = nullptr;
    int questionStep = 0; // 0 none, 1 the first question, 2 the second
};
