// Shapes drawn in the node's own space: filled convex polygons with a border, dots and segments.
// Colours are plain (not premultiplied) 0-1 RGBA; the node's opacity multiplies them.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <span>
#include <vector>

namespace kit {

class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    DrawNode();
    std::string_view kind() const override { return "DrawNode"; }

    // A filled convex polygon (points in order, either winding) with a border of the given width
    // (0 = none) centred on its outline. Fewer than three points draw nothing.
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border);
    // A filled circle.
    void drawDot(Vec2 centre, float radius, Color4F color);
    // A straight segment with square ends; `radius` is half its width.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    // Forgets every shape.
    void clear();

    // The outlines of the polygons drawn so far, in order (hit tests, stencils, tests).
    const std::vector<std::vector<Vec2>>& polygons() const { return polygons_; }
    // The triangles in node space; colour premultiplied.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }

    void draw(const DrawContext& context) override;

private:
    void addFan(std::span<const Vec2> points, Color4B color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);

    std::vector<std::vector<Vec2>> polygons_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Vertex> scratch_;
};

} // namespace kit
