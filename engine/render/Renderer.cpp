#include "engine/render/Renderer.h"

#include <algorithm>

namespace kit {

void Renderer::drawMesh(const Texture* texture, Blend blend, const Affine& world, const LocalMesh& mesh) {
    if (mesh.empty()) return;
    const std::size_t n = mesh.points.size();
    // Kept from call to call: drawTriangles copies what it is given.
    thread_local std::vector<Vertex> vertices;
    if (vertices.size() < n) vertices.resize(n);
    const Affine m = world; // a local copy: the stores below cannot change it
    Vertex* out = vertices.data();
    std::size_t color = 0, left = mesh.run;
    for (std::size_t k = 0; k < n; ++k, --left) {
        if (left == 0) {
            color = std::min(color + 1, mesh.colors.size() - 1); // the last colour goes on
            left = mesh.run;
        }
        const Vec2 w = m.apply(mesh.points[k]);
        const Vec2 uv = mesh.uv.empty() ? Vec2{} : mesh.uv[k];
        out[k] = Vertex{w.x, w.y, uv.x, uv.y, mesh.colors[color]};
    }
    drawTriangles(texture, blend, {out, n}, mesh.indices);
}

} // namespace kit
