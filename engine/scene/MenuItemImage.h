// An image button: a normal picture, a pressed (selected) picture and an optional disabled picture,
// all the size of the normal one.
#pragma once

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string_view>

namespace kit {

class MenuItemImage : public MenuItem {
public:
    // A button with a normal and a pressed picture.
    static RefPtr<MenuItemImage> create(std::string_view normal, std::string_view pressed,
                                        Callback callback = {});
    // A button with a normal, a pressed and a disabled picture ("" = the normal one).
    static RefPtr<MenuItemImage> create(std::string_view normal, std::string_view pressed,
                                        std::string_view disabled, Callback callback);

    MenuItemImage();
    std::string_view kind() const override { return "MenuItemImage"; }

    // Replaces a picture.
    void setNormalImage(std::string_view path);
    void setPressedImage(std::string_view path);
    void setDisabledImage(std::string_view path);
    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressed_; }
    Sprite* disabledImage() const { return disabled_; }
    // The sprite showing now (normal, pressed or disabled).
    Sprite* shownImage() const;

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    Sprite* setImage(Sprite*& slot, std::string_view path);
    void updateLook();

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
};

} // namespace kit
