// The game's two fonts, copied unmodified from OFL-licensed Debian font packages under the names
// the game loads, each with its licence beside it. The files are read when the generator runs,
// so a machine without the packages fails with a message naming them.
//
// Dimbo is the game's rounded, bubbly display face: Leckerli One is the closest in Debian.
// KGRedHands is its bold hand-lettered face: Comic Neue Bold. Debian ships Comic Neue only as
// OpenType with CFF outlines; FreeType (and so SDL_ttf and cairo) reads that whatever the file
// is called, so it is copied as it is rather than converted.
#include "fonts/PackageFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace content {

namespace {

struct FontSource {
    const char* name;    // fonts/<name>.ttf
    const char* package; // the Debian package that installs it
    const char* fontPath;
    const char* licencePath; // the package's copyright file: OFL text and copyright holders
    const char* description;
};

const FontSource kFonts[] = {
    {"Dimbo", "fonts-leckerli-one", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
     "/usr/share/doc/fonts-leckerli-one/copyright", "Leckerli One Regular by Gesine Todt"},
    {"KGRedHands", "fonts-comic-neue", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
     "/usr/share/doc/fonts-comic-neue/copyright", "Comic Neue Bold by Craig Rozynski"},
};

Bytes readOrFail(const std::string& path, const std::string& package) {
    std::string error;
    std::optional<Bytes> bytes = readPackageFile(path, package, error);
    if (!bytes) {
        // Nothing has been written yet (files are written after every job has run), so stopping
        // here leaves no half-made tree behind.
        std::fprintf(stderr, "[content] %s\n", error.c_str());
        std::_Exit(1);
    }
    return *std::move(bytes);
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

} // namespace

std::optional<Bytes> readPackageFile(const std::string& path, const std::string& package,
                                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        // An empty file counts as missing: no font or licence is empty.
        error = "cannot read " + path + ": install the Debian package " + package + " (tools/bootstrap does)";
        return std::nullopt;
    }
    return bytes;
}

void addFonts(Jobs& jobs) {
    for (const FontSource& f : kFonts) {
        jobs.push_back({std::string("fonts/") + f.name, [f](Sink& sink) {
                            std::string name = f.name;
                            sink.write("fonts/" + name + ".ttf", readOrFail(f.fontPath, f.package));
                            Bytes licence = text("fonts/" + name + ".ttf is " + f.description +
                                                 ", unmodified, from the Debian package " + f.package + " (" +
                                                 f.fontPath +
                                                 "), under the SIL Open Font License 1.1.\n"
                                                 "The package's copyright file follows.\n\n");
                            Bytes copyright = readOrFail(f.licencePath, f.package);
                            licence.insert(licence.end(), copyright.begin(), copyright.end());
                            sink.write("fonts/LICENSE-" + name + ".txt", std::move(licence));
                        }});
    }
}

} // namespace content
