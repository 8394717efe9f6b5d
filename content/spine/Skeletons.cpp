// The skeleton jobs: one per monster, each writing spine/<Name>.json, spine/<Name>.atlas and the
// atlas page spine/<Name>.png that the atlas names.
#include "Content.h"
#include "spine/Monsters.h"

#include <string>

namespace content {

void addSkeletons(Jobs& jobs) {
    for (std::string_view name : spine::kMonsterNames) {
        std::string n(name);
        jobs.push_back({"spine/" + n, [n](Sink& sink) {
                            spine::Rig rig = spine::buildMonster(n);
                            sink.write("spine/" + n + ".json", rig.json());
                            sink.write("spine/" + n + ".atlas", rig.atlas(n + ".png"));
                            sink.write("spine/" + n + ".png", rig.page());
                        }});
    }
}

} // namespace content
