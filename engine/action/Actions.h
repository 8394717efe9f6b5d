// Every action, for screens that use many.
#pragma once

#include "engine/action/Animate.h"
#include "engine/action/Ease.h"
#include "engine/action/LookActions.h"
#include "engine/action/ProgressTo.h"
#include "engine/action/TimingActions.h"
#include "engine/action/TransformActions.h"
