/*
 * Shows one of up to three child sprites, chosen from the enabled and selected state that the base
 * class keeps. Each state change goes to the base class first and then refreshes which sprite is
 * visible. The sprite members are plain pointers; the child list holds the references, so these
 * children must stay attached while the item uses them.
 */
#include "engine/scene/MenuItemImage.h"

namespace kit {

RefPtr<MenuItemImage> MenuItemImage::create(std::string_view normal, std::string_view pressed,
                                            Callback callback) {
    return create(normal, pressed, "", std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(std::string_view normal, std::string_view pressed,
                                            std::string_view disabled, Callback callback) {
    auto item = makeRef<MenuItemImage>();
    item->setNormalImage(normal);
    item->setPressedImage(pressed);
    // With no path the disabled slot stays null, and a disabled item keeps showing its normal
    // picture.
    if (!disabled.empty()) item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

MenuItemImage::MenuItemImage() = default;

// The slot is a reference to one of the three members: the first call creates the sprite and fills
// the member, later calls change the texture of the same sprite.
Sprite* MenuItemImage::setImage(Sprite*& slot, std::string_view path) {
    if (slot) {
        slot->setTexture(path);
    } else {
        auto s = Sprite::create(path);
        // The pictures lie in the item's box with their lower-left corner at its origin.
        s->setAnchorPoint({0, 0});
        addChild(s);
        slot = s.get();
    }
    return slot;
}

void MenuItemImage::setNormalImage(std::string_view path) {
    setImage(normal_, path);
    // Only the normal picture sets the item's box, so the hit area does not change with the state.
    setContentSize(normal_->contentSize());
    updateLook();
}

void MenuItemImage::setPressedImage(std::string_view path) {
    setImage(pressed_, path);
    updateLook();
}

void MenuItemImage::setDisabledImage(std::string_view path) {
    setImage(disabled_, path);
    updateLook();
}

Sprite* MenuItemImage::shownImage() const {
    // Disabled takes precedence over pressed, and a state without a picture falls through to the
    // next choice.
    if (!isEnabled() && disabled_) return disabled_;
    if (isSelected() && pressed_) return pressed_;
    return normal_;
}

void MenuItemImage::updateLook() {
    Sprite* shown = shownImage();
    for (Sprite* s : {normal_, pressed_, disabled_})
        if (s) s->setVisible(s == shown);
}

void MenuItemImage::setEnabled(bool enabled) {
    // The base class calls unselected only if the item was pressed, so the look still needs
    // refreshing here for the other cases.
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateLook();
}

} // namespace kit
