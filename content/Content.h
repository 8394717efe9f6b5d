// The content generator's shared contract: every part of the generator (pictures, sounds,
// skeletons, fonts) adds jobs; main runs them in parallel and writes their files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

using Bytes = std::vector<std::uint8_t>;

// Receives the files one job makes, by path relative to the content root ("gfx/BG.jpg").
class Sink {
public:
    virtual ~Sink() = default;
    // Stores one generated file. Thread-safe.
    virtual void write(const std::string& relPath, Bytes bytes) = 0;
};

// One independent unit of work; it must be deterministic (same bytes every run).
struct Job {
    std::string name;
    std::function<void(Sink&)> run;
};

using Jobs = std::vector<Job>;

void addPicturesMenus(Jobs& jobs); // gfx/ root and the menu-side screens, content/gfx
void addPicturesKitchen(
    Jobs& jobs); // the kitchen-side screens (selection, stations, serving, eating), content/kitchen
void addSounds(Jobs& jobs);    // sfx/, content/sfx
void addSkeletons(Jobs& jobs); // spine/, content/spine
void addFonts(Jobs& jobs);     // fonts/, content/fonts
void addAppIcons(Jobs& jobs);  // appicons/hicolor/: the desktop icon, content/AppIcons.cpp

// Called after every job has run, with every file written, to draw the review sheet(s).
void writeContactSheet(const std::vector<std::pair<std::string, const Bytes*>>& files, Sink& sink);

} // namespace content
