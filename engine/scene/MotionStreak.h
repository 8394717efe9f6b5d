// A fading trail: every tick, when the node has moved at least `minSegment` since the last point,
// a point is added at its position; each point fades out over `fadeTime` seconds. The trail is a
// textured strip `strokeWidth` wide, drawn in the parent's space (the node's own position is only
// the head of the trail, so it is not transformed twice).
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string_view>
#include <vector>

namespace kit {

class MotionStreak : public Node {
public:
    static RefPtr<MotionStreak> create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                       std::string_view texturePath);

    MotionStreak();
    std::string_view kind() const override { return "MotionStreak"; }

    // Forgets every point; the trail starts again from the next position.
    void reset();
    // Number of points still shown.
    std::size_t pointCount() const { return points_.size(); }
    Texture* texture() const { return texture_.get(); }
    float fadeTime() const { return fadeTime_; }
    float strokeWidth() const { return strokeWidth_; }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) override;

private:
    struct Point {
        Vec2 at;
        float age;
    };

    RefPtr<Texture> texture_;
    float fadeTime_ = 0.5f;
    float minSegment_ = 1;
    float strokeWidth_ = 15;
    std::vector<Point> points_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

} // namespace kit
