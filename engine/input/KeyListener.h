// A listener for key presses, bound to a node (it hears keys only while the node is on the stage).
// Every key listener of the running scene hears every key, in order of registration.
#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace kit {

class KeyListener : public Ref {
public:
    static RefPtr<KeyListener> create() { return RefPtr<KeyListener>(new KeyListener()); }

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

private:
    KeyListener() = default;
};

} // namespace kit
