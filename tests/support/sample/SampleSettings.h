// The sample's settings page, pushed over the menu: a dimmed page with a Close button; Close and
// back pop it, and the menu beneath resumes.
#pragma once

#include "engine/scene/Layer.h"

namespace kit {
class Scene;
}

namespace sample {

class SampleSettings : public kit::Layer {
public:
    static kit::RefPtr<kit::Scene> scene();

    bool init();
};

} // namespace sample
