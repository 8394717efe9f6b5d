// The six monsters as skeletons: each one's rig (bones, parts, animations) and a way to draw its
// resting pose elsewhere, so portraits and review sheets show the very same monster.
#pragma once

#include "gfx/Draw.h"
#include "spine/Rig.h"

#include <array>
#include <string_view>

namespace content::spine {

// In monster index order (the game's order of monsters).
inline constexpr std::array<std::string_view, 6> kMonsterNames{"Clubpon", "Domon",  "Gigon",
                                                               "Yumble",  "Onpong", "Montan"};

// The rig of a monster by name; an unknown name is a programming error (aborts).
Rig buildMonster(std::string_view name);
// Draws a monster's resting pose fitted into the box, kept in proportion: centred across, standing
// on the box's bottom edge (portraits).
void drawMonster(cairo_t* cr, std::string_view name, gfx::Box box);

} // namespace content::spine
