/*
 * Drives a settings panel from a table: kRows gives each row's pictures, values and accessors, and
 * build, choose and showChoices all work from it. A tap writes the option, then the rings are
 * placed from what the option reads back. Starting over runs through questionStep, which decides
 * whether the option menu or the question takes input. The count of analytics lines arrives
 * separately, and update polls it.
 */
#include "scenes/menus/SceneGrownUps.h"

#include "audio/VeltaAudio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/GrownUpOptions.h"
#include "host/GlobalVar.h"
#include "host/GrownUpGate.h"
#include "state/CustomVar.h"

#include <string>

namespace {

constexpr std::string_view FOLDER = "gfx/SceneGrownUps/";
constexpr kit::Vec2 PANEL_AT{320, 445};
constexpr kit::Vec2 CLOSE_AT{576, 828};
// Four-choice rows use all four places. A two-choice row shifts its index by one, so its choices
// stand at 380 and 464.
constexpr float CHOICE_X[] = {296, 380, 464, 548};
// These carry on the 100-unit spacing of the rows in kRows, whose last one is at 335.
constexpr float KEPT_Y = 235, START_OVER_Y = 135;
constexpr kit::Vec2 ERASE_AT{548, KEPT_Y};
constexpr kit::Vec2 START_OVER_AT{430, START_OVER_Y};
constexpr kit::Vec2 QUESTION_AT{320, 440};
constexpr kit::Vec2 YES_AT{210, 360}, NO_AT{430, 360};
// The second question's yes stands where the first one's was: it takes no answer for as long as a
// double click lasts, so a double tap answers only the first question.
constexpr float SECOND_QUESTION_HOLD = 0.5f;
constexpr kit::Color3B TEXT_COLOUR{0x69, 0x35, 0x11};

// One row of choices: the pictures of its buttons ("<stem>1.png", "<stem>2.png"), the value each
// stands for, and how the row reads and writes its option.
struct Choice {
    std::string_view stem;
    int value;
};
// The accessors are plain function pointers, so a lambda used here cannot capture anything. What
// read returns must equal one of the row's choice values for the ring to find its place.
struct OptionRow {
    float y;
    int count;
    std::array<Choice, 4> choices;
    int (*read)();
    void (*write)(int);
};

// Indexed by Row, so the entries must stay in the order of that enum. Only the first count entries
// of choices are used; a two-choice row leaves the rest empty.
const OptionRow kRows[SceneGrownUps::ROW_COUNT] = {
    {735,
     4,
     {{{"Level0", 0}, {"Level1", 1}, {"Level2", 2}, {"Level3", 3}}},
     &VeltaAudio::musicLevel,
     &VeltaAudio::setMusicLevel},
    {635,
     4,
     {{{"Level0", 0}, {"Level1", 1}, {"Level2", 2}, {"Level3", 3}}},
     &VeltaAudio::effectsLevel,
     &VeltaAudio::setEffectsLevel},
    {535,
     2,
     {{{"Hold", 0}, {"Tap", 1}}},
     [] { return CustomVar::getTapInsteadOfHold() ? 1 : 0; },
     [](int on) { CustomVar::setTapInsteadOfHold(on != 0); }},
    {435,
     2,
     {{{"Off", 0}, {"On", 1}}},
     [] { return CustomVar::getCalmPlay() ? 1 : 0; },
     [](int on) { GrownUpOptions::setCalmPlay(on != 0); }},
    {335,
     4,
     {{{"Break0", 0}, {"Break15", 15}, {"Break30", 30}, {"Break45", 45}}},
     &CustomVar::getBreakMinutes,
     &GrownUpOptions::setBreakMinutes},
};

// Two-choice rows stand in the middle two places.
float choiceX(const OptionRow& row, int index) { return CHOICE_X[row.count == 2 ? index + 1 : index]; }

// Look 1 or 2 is appended straight to the stem: "Break15" with look 2 gives
// "gfx/SceneGrownUps/Break152.png".
std::string picture(std::string_view stem, int look) {
    return std::string(FOLDER) + std::string(stem) + std::to_string(look) + ".png";
}

kit::RefPtr<kit::Label> textLabel(std::string_view text, float size, kit::Size box) {
    auto label = kit::Label::create(text, "fonts/Dimbo.ttf", size, box, kit::TextAlignH::Center,
                                    kit::TextAlignV::Center);
    label->setColor(TEXT_COLOUR);
    return label;
}

} // namespace

// A negative count gives "...", 0 gives "0 lines" and 1 gives "1 line".
std::string SceneGrownUps::keptText(int lines) {
    if (lines < 0) return "...";
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

bool SceneGrownUps::build() {
    GlobalVar::jniHideBannerAds();
    addPicture(std::string(FOLDER) + "BG.jpg", {320, 426});
    addPicture(std::string(FOLDER) + "Panel.png", PANEL_AT);

    auto menu = kit::Menu::create();
    menu->addItem(button("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", CLOSE_AT, [this] {
                      ButtonCloseCallback();
                  }).get());
    for (int r = 0; r < ROW_COUNT; ++r) {
        const OptionRow& row = kRows[r];
        // The ring starts on the first choice, and showChoices at the end of build moves it to the
        // stored one. It is added before the row's buttons.
        rings[r] = addPicture(std::string(FOLDER) + "Chosen.png", {choiceX(row, 0), row.y});
        for (int i = 0; i < row.count; ++i) {
            const Choice& c = row.choices[static_cast<std::size_t>(i)];
            // r and i are captured by value, so each button keeps its own row and choice after the
            // loops have moved on.
            menu->addItem(
                button(picture(c.stem, 1), picture(c.stem, 2), {choiceX(row, i), row.y}, [this, r, i] {
                    choose(static_cast<Row>(r), i);
                }).get());
        }
    }
    auto kept = textLabel(keptText(GrownUpGate::analyticsLines), 34, {200, 60});
    kept->setPosition(380, KEPT_Y);
    keptLabel = kept.get();
    addChild(kept, 1);
    menu->addItem(button(picture("ButtonErase", 1), picture("ButtonErase", 2), ERASE_AT, [this] {
                      ButtonEraseCallback();
                  }).get());
    menu->addItem(button(picture("ButtonStartOver", 1), picture("ButtonStartOver", 2), START_OVER_AT, [this] {
                      ButtonStartOverCallback();
                  }).get());
    // Kept so that showQuestion can switch off all the option buttons together. Yes and No live in
    // a menu of their own and are not affected.
    options = menu.get();
    addChild(menu, 1);

    // The start-over question, over the panel; hidden until asked.
    auto ask = kit::Node::create();
    ask->setVisible(false);
    question = ask.get();
    // Z-order 3 puts the question over the option menu and the count label, which are at 1.
    addChild(ask, 3);
    auto askPanel = kit::Sprite::create(std::string(FOLDER) + "Ask.png");
    askPanel->setPosition(QUESTION_AT);
    question->addChild(askPanel);
    auto title = textLabel("", 48, {440, 60});
    title->setPosition(QUESTION_AT.x, QUESTION_AT.y + 100);
    questionTitle = title.get();
    question->addChild(title);
    auto text = textLabel("", 30, {390, 90});
    text->setPosition(QUESTION_AT.x, QUESTION_AT.y + 30);
    questionText = text.get();
    question->addChild(text);
    question->addChild(kit::Menu::create(
        {button("gfx/SceneKonfirmasiPembelian/ButtonYes1.png", "gfx/SceneKonfirmasiPembelian/ButtonYes2.png",
                YES_AT, [this] { ButtonYesCallback(); }),
         button("gfx/SceneKonfirmasiPembelian/ButtonNo1.png", "gfx/SceneKonfirmasiPembelian/ButtonNo2.png",
                NO_AT, [this] { ButtonNoCallback(); })}));

    showChoices();
    // Asks for a count; the label is not filled in here but by update, once analyticsLines differs
    // from what was last shown.
    GrownUpGate::countAnalytics();
    scheduleUpdate();
    return true;
}

// Places the rings from the stored values, not from the button tapped. A break of 30 minutes
// matches choice 2, so its ring goes to x 464, y 335. A value that matches no choice leaves the
// ring where it was.
void SceneGrownUps::showChoices() {
    for (int r = 0; r < ROW_COUNT; ++r) {
        const OptionRow& row = kRows[r];
        const int value = row.read();
        for (int i = 0; i < row.count; ++i) {
            if (row.choices[static_cast<std::size_t>(i)].value == value)
                rings[r]->setPosition(choiceX(row, i), row.y);
        }
    }
}

void SceneGrownUps::choose(Row r, int index) {
    // Row is a plain enum that includes ROW_COUNT and can be cast from an int, so the range is
    // checked before the table is indexed. The index is held to the row's own count, as the array
    // has four places even in a two-choice row.
    if (r < 0 || r >= ROW_COUNT) return;
    const OptionRow& row = kRows[r];
    if (index < 0 || index >= row.count) return;
    row.write(row.choices[static_cast<std::size_t>(index)].value);
    showChoices();
    // After the change, so a new effects level is heard at once (and off is silent).
    VeltaAudio::playEffect("sfx/touch");
}

// Leaves the label alone: update rewrites it when analyticsLines changes.
void SceneGrownUps::ButtonEraseCallback() {
    VeltaAudio::playEffect("sfx/touch");
    GrownUpGate::eraseAnalytics();
}

void SceneGrownUps::ButtonStartOverCallback() {
    VeltaAudio::playEffect("sfx/touch");
    showQuestion(1);
}

// The one place that changes questionStep, so the question's visibility and the option menu's
// state stay in step with it. Exactly one of the two is active: step 0 enables the options, any
// other step shows the question.
void SceneGrownUps::showQuestion(int step) {
    questionStep = step;
    question->setVisible(step != 0);
    options->setEnabled(step == 0);
    if (step == 1) {
        questionTitle->setText("Start over?");
        questionText->setText("Coins, monsters and food go back to the very start.");
    }
    if (step == 2) {
        questionTitle->setText("Are you sure?");
        questionText->setText("This cannot be undone.");
        // The freeze is lifted by the timer set on the next line, 0.5 s later; without that the
        // second question would stay frozen.
        freeze();
        unfreezeAfter(SECOND_QUESTION_HOLD);
    }
}

void SceneGrownUps::ButtonYesCallback() {
    if (questionStep == 0) return;
    if (questionStep == 1) {
        VeltaAudio::playEffect("sfx/touch");
        showQuestion(2);
        return;
    }
    // Resets questionStep before the progress is wiped, so another yes arriving while the screen
    // leaves stops at the check above.
    showQuestion(0);
    CustomVar::startOver();
    leave(Exit::TO_FIRST_LAUNCH);
}

void SceneGrownUps::ButtonNoCallback() {
    // The back key comes through here too, so it is also ignored during the hold on the second
    // question.
    if (frozen() || questionStep == 0) return;
    VeltaAudio::playEffect("sfx/touch");
    showQuestion(0);
}

void SceneGrownUps::onBackKey() {
    // With a question open the back key answers no; otherwise it closes the corner.
    if (questionStep != 0)
        ButtonNoCallback();
    else
        ButtonCloseCallback();
}

// Polls once a frame and touches the label only on a change. keptShown starts at -2, so even a
// count of -1 is written on the first pass.
void SceneGrownUps::update(float) {
    if (GrownUpGate::analyticsLines == keptShown) return;
    keptShown = GrownUpGate::analyticsLines;
    keptLabel->setText(keptText(keptShown));
}
