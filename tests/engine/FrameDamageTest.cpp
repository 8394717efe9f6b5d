// What a frame changed since the one before: the part of the screen drawn again.
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kit::RecordedCommand;

// A frame built quad by quad, each quad its own run unless it continues the last one's texture.
// Its runs are indexed triangles, or quads without indices of their own (as a renderer records
// rectangles).
struct Frame {
    kit::FrameInfo info;
    std::vector<RecordedCommand> commands;
    std::vector<kit::Vertex> vertices;
    std::vector<std::uint16_t> indices;
    // When set, indices stays empty and a run's firstIndex counts as if each quad had six indices,
    // so both representations give the same run the same numbers.
    bool quadRuns = false;

    explicit Frame(bool quads = false) : quadRuns(quads) { info.visibleSize = {640, 1136}; }
    // Appends four vertices, and six indices in the indexed form, then either lengthens the last
    // run or starts a new one. Returns the frame so that calls chain.
    Frame& quad(unsigned texture, float x, float y, float w, float h, std::uint8_t alpha = 255,
                std::uint32_t version = 1) {
        const auto base = static_cast<std::uint16_t>(vertices.size());
        // Alpha goes into all four channels, so a faded quad differs from an opaque one in its
        // vertex colours alone.
        const kit::Color4B c{alpha, alpha, alpha, alpha};
        // Quad n owns vertices 4n to 4n + 3, going round from its (x, y) corner; the cases below
        // change vertices by these numbers.
        vertices.push_back({x, y, 0, 1, c});
        vertices.push_back({x + w, y, 1, 1, c});
        vertices.push_back({x + w, y + h, 1, 0, c});
        vertices.push_back({x, y + h, 0, 0, c});
        // Must be taken before the indices are added. The second quad has base 4, so its run
        // starts at 4 / 4 * 6 = 6, which is also indices.size() in the indexed form.
        const auto first = static_cast<std::uint32_t>(quadRuns ? base / 4 * 6 : indices.size());
        // Two triangles sharing the diagonal from corner 0 to corner 2: base 4 gives 4, 5, 6 and
        // 4, 6, 7.
        if (!quadRuns)
            for (int i : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<std::uint16_t>(base + i));
        // A marker between two quads keeps them apart even with the same texture, as the last
        // command is then no Draw.
        if (!commands.empty() && commands.back().kind == RecordedCommand::Draw &&
            commands.back().texture == texture && commands.back().textureVersion == version) {
            commands.back().indexCount += 6;
            return *this;
        }
        RecordedCommand r;
        r.texture = texture;
        r.textureVersion = version;
        r.firstIndex = first;
        r.indexCount = 6;
        r.quads = quadRuns;
        commands.push_back(r);
        return *this;
    }
    Frame& marker(RecordedCommand::Kind kind) {
        RecordedCommand r;
        r.kind = kind;
        commands.push_back(r);
        return *this;
    }
    kit::RecordedFrame view() const { return {info, commands, vertices, indices}; }
};

// A scene of a background, a sprite and a clipped picture, as most screens are.
Frame scene(bool quadRuns = false) {
    // Commands 0 and 1 draw the background and the sprite, 2 is MaskBegin, 3 the mask's quad, 4
    // MaskContent, 5 the clipped picture and 6 ClipEnd. In the same order the quads own vertices
    // 0-3, 4-7, 8-11 and 12-15. The cases change commands and vertices by these numbers, so a quad
    // inserted here shifts them all.
    return Frame(quadRuns)
        .quad(1, 0, 0, 640, 1136)
        .quad(2, 100, 100, 50, 50)
        .marker(RecordedCommand::MaskBegin)
        .quad(3, 300, 300, 100, 100)
        .marker(RecordedCommand::MaskContent)
        .quad(4, 280, 280, 140, 140)
        .marker(RecordedCommand::ClipEnd);
}

struct Case {
    std::string name;
    Frame after;
    bool whole;
    float x0, y0, x1, y1; // the expected box when not whole (all 0: nothing changed)
};

// Compares one unchanged frame with each altered copy. Both sides use the same representation, so
// a difference comes from the case's own change.
void expectDamage(bool quadRuns) {
    // The cases below build their frames in the representation under test.
    const auto scene = [quadRuns] { return ::scene(quadRuns); };
    const auto emptyFrame = [quadRuns] { return Frame(quadRuns); };
    std::vector<Case> cases;
    cases.push_back({"the same frame again", scene(), false, 0, 0, 0, 0});
    {
        Frame f = scene();
        // The sprite goes from 100..150 on both axes to x 130..180 and y 110..160; the box around
        // both is 100, 100 to 180, 160.
        for (int i = 4; i < 8; ++i)
            f.vertices[i].x += 30, f.vertices[i].y += 10;
        cases.push_back({"a sprite moved: where it was and where it is", f, false, 100, 100, 180, 160});
    }
    {
        Frame f = scene();
        // One corner changes, yet the whole quad is expected, since the colour is interpolated
        // across it.
        f.vertices[5].color = {128, 128, 128, 128};
        cases.push_back({"a sprite fading", f, false, 100, 100, 150, 150});
    }
    {
        Frame f = scene();
        f.vertices[6].u = 0.5f;
        cases.push_back({"a sprite showing another frame of its sheet", f, false, 100, 100, 150, 150});
    }
    {
        Frame f = scene();
        // The vertices stay equal here, so only the command's version can show the change.
        f.commands[1].textureVersion = 2;
        cases.push_back({"a texture uploaded anew under its name", f, false, 100, 100, 150, 150});
    }
    {
        Frame f = scene();
        // Inverting the mask can show or hide any of the clipped picture, so the box is that
        // picture's 280..420 and not the mask's 300..400.
        f.commands[2].inverted = true;
        cases.push_back({"a clip turned inside out: everything after it", f, false, 280, 280, 420, 420});
    }
    {
        Frame f = scene();
        // The mask goes from x 300..400 to 320..420. The clipped picture did not change, so the
        // box is the two masks' union and leaves out the picture's edge from 280 to 300.
        for (int i = 8; i < 12; ++i)
            f.vertices[i].x += 20;
        cases.push_back({"a clip's mask moved", f, false, 300, 300, 420, 400});
    }
    cases.push_back({"a sprite added last", scene().quad(5, 10, 1000, 20, 20), false, 10, 1000, 30, 1020});
    {
        Frame f = emptyFrame();
        // The runs match up to the sprite. After it the old clip reaches from 280 to 420 and the
        // new sprite from 500 to 510, and one box bounds both.
        f.quad(1, 0, 0, 640, 1136).quad(2, 100, 100, 50, 50).quad(5, 500, 500, 10, 10);
        cases.push_back(
            {"the clip gone, a sprite in its place: everything from there on", f, false, 280, 280, 510, 510});
    }
    {
        Frame f = scene();
        // The background fills the visible area, so a change to it leaves nothing worth keeping.
        f.vertices[1].x = 700;
        cases.push_back({"the background changed", f, true, 0, 0, 0, 0});
    }
    {
        Frame f = scene();
        f.info.visibleOrigin = {0, 10};
        cases.push_back({"the visible area moved", f, true, 0, 0, 0, 0});
    }
    {
        Frame f = scene();
        f.info.clear = {0, 0, 255, 255};
        cases.push_back({"another clear colour", f, true, 0, 0, 0, 0});
    }
    {
        Frame f = scene();
        // The sprite now lies at x -100..-50. The union with its old place starts at -100 and is
        // cut to the visible edge at 0.
        for (int i = 4; i < 8; ++i)
            f.vertices[i].x -= 200;
        cases.push_back(
            {"a sprite moved off the left edge: only the visible part", f, false, 0, 100, 150, 150});
    }

    const Frame before = scene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Damage d = kit::frameDamage(before.view(), c.after.view());
        EXPECT_EQ(d.whole, c.whole);
        if (c.whole) continue;
        // An x1 of 0 can stand for no change because each real box expected above ends right of 0.
        if (c.x1 == 0) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        EXPECT_FLOAT_EQ(d.x0, c.x0);
        EXPECT_FLOAT_EQ(d.y0, c.y0);
        EXPECT_FLOAT_EQ(d.x1, c.x1);
        EXPECT_FLOAT_EQ(d.y1, c.y1);
    }
}

TEST(FrameDamage, CoversWhatChangedAndNothingElse) { expectDamage(false); }

TEST(FrameDamage, RunsOfQuadsWithoutIndicesCompareByTheirVertices) {
    expectDamage(true);
    // A run of quads naming vertices past the frame's: everything.
    const Frame before = scene(true);
    Frame after = scene(true);
    after.commands.back().kind = RecordedCommand::Draw;
    after.commands.back().quads = true;
    // Index 600 means quad 100, whose vertices start at 400, while this frame has 16. The command
    // altered is the closing ClipEnd, so the runs before it still match.
    after.commands.back().firstIndex = 600;
    after.commands.back().indexCount = 6;
    EXPECT_TRUE(kit::frameDamage(before.view(), after.view()).whole);
}

// Changes far apart are kept in boxes of their own (up to four); changes close together share one.
TEST(FrameDamage, ChangesFarApartKeepBoxesOfTheirOwn) {
    struct Spot {
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Spot> changed; // 20 x 20 sprites that fade
        int parts;
    };
    // Holds each place that a case below fades; one missing from this list would never be drawn,
    // and its change would not happen.
    const std::vector<Spot> spots = {{10, 10}, {40, 10}, {210, 370}, {410, 730}, {600, 1100}, {10, 700}};
    const std::vector<Spot> diagonal = {{10, 10}, {210, 370}, {410, 730}, {600, 1100}};
    // By area the fifth spot costs least in the first box: 10..30 by 10..720 is 20 x 710 = 14200,
    // against 21000 with the spot at 410, 730.
    std::vector<Spot> five = diagonal;
    five.push_back({10, 700});
    const std::vector<Case> cases = {
        {"one sprite", {{10, 10}}, 1},
        {"two far apart", {{10, 10}, {600, 1100}}, 2},
        {"two side by side", {{10, 10}, {40, 10}}, 1},
        {"four along the diagonal", diagonal, 4},
        {"five: the fifth joins the box it grows least", five, 4},
    };
    auto frameWith = [&](const std::vector<Spot>& faded) {
        Frame f;
        f.quad(1, 0, 0, 640, 1136);
        unsigned texture = 2;
        for (const Spot& s : spots) {
            bool fades = false;
            for (const Spot& c : faded)
                fades = fades || (c.x == s.x && c.y == s.y);
            // A texture of its own for each sprite keeps each in its own run, so changes are told
            // apart sprite by sprite.
            f.quad(texture++, s.x, s.y, 20, 20, fades ? 128 : 255);
        }
        return f;
    };
    const Frame before = frameWith({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Damage d = kit::frameDamage(before.view(), frameWith(c.changed).view());
        ASSERT_FALSE(d.whole);
        EXPECT_EQ(d.partCount, c.parts);
        float area = 0;
        for (int i = 0; i < d.partCount; ++i) {
            const kit::Damage::Box& p = d.parts[i];
            area += (p.x1 - p.x0) * (p.y1 - p.y0);
            EXPECT_TRUE(p.x0 >= d.x0 && p.y0 >= d.y0 && p.x1 <= d.x1 && p.y1 <= d.y1) << "inside the bounds";
        }
        // The limit is 181760. A single box around two opposite corners would be 610 x 1110 =
        // 677100 and fail; two separate boxes come to 800.
        EXPECT_LT(area, 640 * 1136 / 4) << "far less than the bounds around the corners";
        for (const Spot& s : c.changed) { // every change lies in a part
            bool covered = false;
            for (int i = 0; i < d.partCount; ++i) {
                const kit::Damage::Box& p = d.parts[i];
                covered = covered || (p.x0 <= s.x && p.y0 <= s.y && p.x1 >= s.x + 20 && p.y1 >= s.y + 20);
            }
            EXPECT_TRUE(covered) << s.x << ", " << s.y;
        }
    }
}

TEST(FrameDamage, IndicesOutsideTheVerticesChangeEverything) {
    const Frame before = scene();
    Frame after = scene();
    // Index 7 belongs to the sprite's quad, and the frame has only 16 vertices, so 400 names none
    // of them.
    after.indices[7] = 400;
    EXPECT_TRUE(kit::frameDamage(before.view(), after.view()).whole);
    // Built afresh so that the bad index above cannot be what makes the second check pass.
    after = scene();
    after.commands.back().kind = RecordedCommand::Draw; // a run past the end of the indices
    after.commands.back().firstIndex = 1000;
    after.commands.back().indexCount = 6;
    EXPECT_TRUE(kit::frameDamage(before.view(), after.view()).whole);
}

} // namespace
