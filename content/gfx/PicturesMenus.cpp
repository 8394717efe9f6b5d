// Registers one generator job per menu-side picture.
#include "gfx/MenuPictures.h"

namespace content {

void addPicturesMenus(Jobs& jobs) {
    gfx::Pictures pictures;
    gfx::addRootPictures(pictures);
    gfx::addIntroPictures(pictures);
    gfx::addMenuPictures(pictures);
    gfx::addSettingExitPictures(pictures);
    gfx::addPanelPictures(pictures);
    gfx::addPanelQuestionPictures(pictures);
    gfx::addDailyBonusPictures(pictures);
    gfx::addGrownUpPictures(pictures);
    // The list dies with this function, so each job takes its own path copy and the moved
    // generator. No picture is drawn until a job calls make().
    for (auto& p : pictures)
        jobs.push_back(
            {p.path, [path = p.path, make = std::move(p.make)](Sink& sink) { sink.write(path, make()); }});
}

} // namespace content
