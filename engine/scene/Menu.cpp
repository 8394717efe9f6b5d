/*
 * Routes touches from one listener to the menu's items. A press claims the item under it, moves
 * switch its pressed look, and the end of the touch releases the claim and may activate the item.
 * The claim holds a reference and allows one press at a time. The listener is made on entering the
 * stage and kept until cleanup.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"

namespace kit {

RefPtr<Menu> Menu::create() { return makeRef<Menu>(); }

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
    auto m = makeRef<Menu>();
    for (auto& i : items)
        m->addChild(i);
    return m;
}

Menu::Menu() = default;

Menu::~Menu() = default;

MenuItem* Menu::itemAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& list = sortedChildren();
    // Topmost first: the item drawn last wins where items overlap.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Children that are not menu items are passed over, so they neither take a press nor block
        // the item beneath.
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // An item scaled to nothing is not there to press, even at the one point its box shrank to.
        const Rect box = item->rect();
        if (box.size.width > 0 && box.size.height > 0 && box.containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::onExit() {
    // Leaving the stage in mid-press drops the claim, so a later end of that touch activates
    // nothing.
    if (claimed_) {
        claimed_->unselected();
        claimed_.reset();
    }
    Node::onExit();
}

bool Menu::touchBegan(const Touch& touch) {
    if (!enabled_ || claimed_ || !isShown()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    claimed_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!claimed_) return;
    // The hit test skips hidden and disabled items, so an item that becomes either during the
    // press counts as no longer under the touch.
    const bool over = itemAt(touch.location) == claimed_.get();
    if (over && !claimed_->isSelected()) claimed_->selected();
    if (!over && claimed_->isSelected()) claimed_->unselected();
}

void Menu::touchEnded(const Touch& touch) {
    // The claim is moved out before the callback can run, so the menu is already free for a new
    // press, and the local reference keeps the item alive.
    RefPtr<MenuItem> item = std::move(claimed_);
    if (!item) return;
    item->unselected();
    if (itemAt(touch.location) == item.get()) item->activate();
}

void Menu::touchCancelled(const Touch&) {
    if (RefPtr<MenuItem> item = std::move(claimed_)) item->unselected();
}

void Menu::onEnter() {
    Node::onEnter();
    // The listener outlives onExit, so entering again without a cleanup must not register a second
    // one.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchCancelled(t); };
    Engine::get().input().addTouchListener(listener_, this);
}

void Menu::cleanup() {
    listener_.reset();
    Node::cleanup();
}

} // namespace kit
