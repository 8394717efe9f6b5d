// The sample's pictures: small flat-coloured PNG files written where the sample's resource root
// points, so runs of the sample load real files (sizes from their headers, pixels offscreen).
#pragma once

#include <string>

namespace sample {

// Writes every picture the sample shows under `folder` (gfx/sample/...); false when a file could
// not be written.
bool writeSamplePictures(const std::string& folder);

} // namespace sample
