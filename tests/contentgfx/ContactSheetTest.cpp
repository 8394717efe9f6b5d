// The review sheets: pages of thumbnails, robust to files that are not pictures or do not decode.
#include "PictureTestSupport.h"
#include "gfx/Draw.h"

#include <gtest/gtest.h>

namespace {

// Index i only widens the picture: 0 gives 20 x 30 pixels, 6 gives 26 x 30, so a sheet has to cope
// with thumbnails of differing shape.
content::Bytes smallPicture(int i) {
    return content::gfx::renderPng(20 + i, 30, [](cairo_t* cr, content::gfx::Box b) {
        content::gfx::roundedRect(cr, b.inset(4), 4, content::gfx::styleOf(content::gfx::pal::nav));
    });
}

// The list points into the map instead of copying the bytes, so the map must outlive the list and
// keep its entries. Entries come out in path order, because std::map is sorted.
std::vector<std::pair<std::string, const content::Bytes*>>
listOf(const std::map<std::string, content::Bytes>& files) {
    std::vector<std::pair<std::string, const content::Bytes*>> list;
    for (const auto& [p, b] : files)
        list.emplace_back(p, &b);
    return list;
}

} // namespace

TEST(ContactSheet, SpreadsManyPicturesOverNumberedPages) {
    std::map<std::string, content::Bytes> files;
    // Starting the names at 100 keeps every number at three digits (P100 to P180), so the map's
    // text order is also numeric order. The widths repeat every seven pictures.
    for (int i = 0; i < 81; ++i)
        files["gfx/P" + std::to_string(100 + i) + ".png"] = smallPicture(i % 7);
    CollectingSink sink;
    content::writeContactSheet(listOf(files), sink);
    ASSERT_EQ(sink.files().size(), 2u); // no ingredient: no state sheet
    for (const char* page : {"review/contact-sheet-1.png", "review/contact-sheet-2.png"}) {
        ASSERT_TRUE(sink.files().count(page)) << page;
        Decoded d(page, sink.files().at(page));
        EXPECT_TRUE(d.ok()) << page;
        EXPECT_GT(d.width(), 1000) << page;
    }
}

TEST(ContactSheet, SkipsOtherFilesAndSurvivesBrokenPictures) {
    std::map<std::string, content::Bytes> files;
    files["gfx/Good.png"] = smallPicture(0);
    files["gfx/Broken.png"] = {1, 2, 3, 4};
    files["gfx/Broken.jpg"] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
    files["sfx/touch.ogg"] = {'O', 'g', 'g', 'S'};
    CollectingSink sink;
    content::writeContactSheet(listOf(files), sink);
    // Two undecodable pictures and a sound next to one good picture must still yield exactly one
    // file, and that file must itself decode.
    ASSERT_EQ(sink.files().size(), 1u);
    EXPECT_TRUE(Decoded("p.png", sink.files().begin()->second).ok());

    // With no picture in the list at all, nothing may be written, not even an empty page.
    std::map<std::string, content::Bytes> sounds{{"sfx/touch.ogg", {'O', 'g', 'g', 'S'}}};
    CollectingSink none;
    content::writeContactSheet(listOf(sounds), none);
    EXPECT_TRUE(none.files().empty());
}

TEST(ContactSheet, ShowsTheIngredientStatesSideBySideWhenThereAreAny) {
    std::map<std::string, content::Bytes> files;
    files["gfx/BahanIkan1.png"] = smallPicture(0);
    files["gfx/BahanIkan2.png"] = {1, 2, 3}; // one broken state leaves its cell empty
    CollectingSink sink;
    content::writeContactSheet(listOf(files), sink);
    ASSERT_TRUE(sink.files().count("review/ingredient-states.png"));
    // One ingredient is enough for this to hold: the sheet must be taller than wide even with a
    // single pair of states.
    Decoded d("s.png", sink.files().at("review/ingredient-states.png"));
    EXPECT_TRUE(d.ok());
    EXPECT_GT(d.height(), d.width()); // a row per ingredient
}
