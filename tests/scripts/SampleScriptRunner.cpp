// Runs automation scripts against the engine's sample application, headless:
//     sample_script_runner ASSETS_DIR SCRIPT...
// The sample's pictures are written into ASSETS_DIR first. The exit status is 0 only when every
// expectation of every script held.
#include "engine/automation/ScriptRunner.h"
#include "sample/SampleApp.h"
#include "sample/SamplePictures.h"

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " ASSETS_DIR SCRIPT...\n";
        return 2;
    }
    const std::string assets = argv[1];
    if (!sample::writeSamplePictures(assets)) {
        std::cerr << "cannot write the sample's pictures into " << assets << "\n";
        return 2;
    }
    kit::ScriptOptions options;
    options.session.resourceRoot = assets;
    options.makeApp = [] { return std::make_unique<sample::SampleApp>(); };
    options.installHooks = sample::installSampleHooks;
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        if (kit::runScriptFile(argv[i], options).exitStatus() != 0) status = 1;
    }
    return status;
}
