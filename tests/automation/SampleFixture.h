// Tests of the harness and the runner stand on the engine's sample application: its pictures are
// written once per test process, and each test gets a fresh harness on them.
#pragma once

#include "backends/TempDir.h"
#include "sample/SampleApp.h"
#include "sample/SamplePictures.h"
#include "support/AppHarness.h"

#include <memory>
#include <string>

inline const std::string& sampleAssets() {
    static TempDir dir;
    static const bool written = sample::writeSamplePictures(dir.path());
    EXPECT_TRUE(written);
    return dir.path();
}

// Makes sample apps that open on `screen`.
inline kit::AppFactory sampleApp(std::string screen = "SampleMenu") {
    return [screen] { return std::make_unique<sample::SampleApp>(screen); };
}

class SampleTest : public ::testing::Test {
protected:
    SampleTest() { sample::installSampleHooks(h.hooks()); }

    // Launches the sample on `screen`.
    void start(std::string screen = "SampleMenu") { ASSERT_TRUE(h.launch(sampleApp(std::move(screen)))); }

    kit::test::AppHarness h{{.resourceRoot = sampleAssets()}};
};
