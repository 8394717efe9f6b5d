// The base of every screen: a layer that follows one lifecycle.
//
//   scene()        built by SceneLayer::sceneOf<T>(): a new scene holding a new layer (tag 1)
//   creation       analytics event with the class name, touch and back-key listeners, the layer
//                  raised by jarakY, build(), then playOpening()
//   playOpening    sets frozen; afterOpening() clears it (at once, or after the opening plays)
//   playClosing    sets frozen; afterClosing() stops the layer's actions and every effect and moves
//                  to the screen chosen by nextScene, through the navigation table
//
// The input gate: while `frozen` is set touches are refused at "began" (so their moves and end
// never arrive), the buttons made by button() do nothing and `leave` refuses. The base owns the flag
// and the pending unfreezes: a screen freezes (freeze, keepFrozen) and unfreezes (unfreeze,
// unfreezeAfter) through it. The back key is the screen's own: each onBackKey decides, as some act
// while frozen (a station's back key, a panel's close).
#pragma once

#include "framework/CoinCounter.h"
#include "framework/FlyingCoins.h"
#include "framework/SceneTags.h"

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string_view>

namespace kit {
class Label;
class MenuItemImage;
class Sprite;
} // namespace kit

class SceneLayer : public kit::Layer {
public:
    int nextScene = 0;   // the code afterClosing moves by
    int panelMode = 0;   // which panel is open, 0 for none
    bool countUp = true; // direction of addKoin

    // The screen's class name, as analytics and the navigation table know it.
    std::string_view className() const { return className_; }

    // On the stage, a screen that takes the host's video reports or grown-up answers receives them.
    void onEnter() override;
    void onExit() override;

    virtual void playOpening();
    virtual void afterOpening();
    virtual void playClosing();
    virtual void afterClosing();

    // Busy: input is kept out.
    bool frozen() const { return frozen_; }
    // Keeps input out until unfreeze (a pending unfreezeAfter still runs).
    void freeze() { frozen_ = true; }
    // Takes input again at once (a pending unfreezeAfter still runs).
    void unfreeze() { frozen_ = false; }
    // Steps CustomVar::Koin by one (up when countUp) and shows it on the coin label.
    void addKoin();

    // Builds a scene holding a new T, T::NAME being its class name; nullptr when T's build fails.
    // `scene` lets a screen bring its own scene (one with a physics world).
    template <class T> static kit::RefPtr<kit::Scene> sceneOf(kit::RefPtr<kit::Scene> scene = nullptr) {
        kit::RefPtr<T> layer = kit::makeRef<T>();
        return adopt(layer.get(), T::NAME, std::move(scene));
    }

protected:
    SceneLayer() = default;

    // Lays the screen out (sprites, labels, buttons); false when it cannot be shown.
    virtual bool build() = 0;
    // Touch hooks; began is asked only while not frozen and answers whether the touch is claimed.
    virtual bool onTouchBegan(const kit::Touch& touch) {
        (void)touch;
        return true;
    }
    virtual void onTouchMoved(const kit::Touch& touch) { (void)touch; }
    virtual void onTouchEnded(const kit::Touch& touch) { (void)touch; }
    // The platform took the touch back before it ended (the app sent to the background, the window
    // losing focus): whatever it was holding (a drag, a held button) ends as if let go where nothing
    // happens. Asked only while not frozen; a screen that leaves is frozen and cleans up itself.
    virtual void onTouchCancelled(const kit::Touch& touch) { (void)touch; }
    // The device back key (code 6); other keys are ignored.
    virtual void onBackKey() {}

    // How far creation raises the layer: CustomVar::jarakY unless a screen lays out otherwise.
    virtual float layerRaise() const;
    // False for screens that take no input at all (the splash).
    virtual bool takesInput() const { return true; }

    // Freezes and cancels every pending unfreezeAfter: a busy sequence (a purchase, a choice, a
    // closing) that starts while a closing panel's unfreeze is still pending.
    void keepFrozen();
    // Unfreezes after `seconds`, then runs `then`; cancelled by keepFrozen and by leaving the screen.
    void unfreezeAfter(float seconds, std::function<void()> then = {});

    // Runs fn after `seconds` as an action of this layer, so leaving the screen cancels it.
    void runAfter(float seconds, std::function<void()> fn);
    // The shape of every leaving button: nothing while frozen; otherwise sets nextScene, closes and
    // plays "sfx/touch" (after the closing, so an immediate move does not silence the click).
    // Answers whether it left.
    bool leave(int code);
    // Moves by this screen's row of the navigation table for `code`, without closing first.
    bool moveTo(int code);

    // Adds a sprite showing `picture` at `position`, with local z-order `z`; the layer owns it.
    kit::Sprite* addPicture(std::string_view picture, kit::Vec2 position, int z = 0);
    // A button showing `normal`, and `pressed` while held, at `position`; a press calls onPress,
    // except while the screen is frozen. The screen puts it in its menu.
    kit::RefPtr<kit::MenuItemImage> button(std::string_view normal, std::string_view pressed,
                                           kit::Vec2 position, std::function<void()> onPress);
    // The same button acting whatever the gate says: for the few that work while the screen is
    // frozen (a modal panel's buttons, the stations' corner buttons) and decide for themselves.
    static kit::RefPtr<kit::MenuItemImage> imageButton(std::string_view normal, std::string_view pressed,
                                                       kit::Vec2 position, std::function<void()> onPress);

    // Builds the coin counter at `position` and makes its label the one addKoin writes to.
    void buildCoinCounter(kit::Vec2 position, int z = 4);

    // The coin counter and the coins that fly into it, on the screens that show coins (they build
    // them; elsewhere both stay empty).
    CoinCounter coinCounter;
    FlyingCoins flyingCoins;
    kit::Label* coinLabel = nullptr; // the coin counter addKoin writes to

private:
    static kit::RefPtr<kit::Scene> adopt(SceneLayer* layer, std::string_view name,
                                         kit::RefPtr<kit::Scene> scene);
    bool create(std::string_view name);
    void listen();

    std::string_view className_;
    bool frozen_ = false;
};
