// expect-no-missing-pictures fails for a picture the renderer reported it could not decode, as it
// does for a missing file, and names the picture.
#include "SampleFixture.h"
#include "engine/render/TextureCache.h"

TEST_F(SampleTest, APictureTheRendererCannotDecodeFailsTheNoMissingPicturesCheck) {
    start();
    ASSERT_TRUE(h.expectNoMissingPictures());
    h.engine().textures().reportUndecodable("gfx/broken.png");
    const kit::CheckResult result = h.AppSession::expectNoMissingPictures();
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.message.find("gfx/broken.png (cannot decode)"), std::string::npos) << result.message;
}
