// Text through SDL2_ttf: turns a TextRequest into a premultiplied RGBA texture of white text.
// Implements: UTF-8 text, wrapping at spaces and newlines inside a box width, horizontal alignment
// of the wrapped lines and of the text block inside its box, vertical alignment, fonts cached by
// (path, size), a missing font logged once. Does not: measure without rendering (SDL2_ttf has no
// wrapped measuring; the block's size is the rendered surface's), colour the text (the label tints
// it), shrink text that overflows its box (it is cropped by the box, aligned as asked).
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace kit {

class Texture;

class SdlTextRasterizer {
public:
    // Maps a resource-relative font path ("fonts/Dimbo.ttf") to a file path.
    using PathResolver = std::function<std::string(const std::string&)>;

    explicit SdlTextRasterizer(PathResolver resolve);
    ~SdlTextRasterizer();
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // Renders the request into a new in-memory texture (sized as Renderer::renderText promises).
    RefPtr<Texture> rasterise(const TextRequest& request);

private:
    _TTF_Font* font(const std::string& path, int pointSize);

    PathResolver resolve_;
    bool ttfReady_ = false;
    // nullptr entries remember fonts that failed to open, so a missing file is tried once.
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
};

} // namespace kit
