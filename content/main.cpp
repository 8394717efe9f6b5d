// tumbrelo_content --out DIR [--only PREFIX] [--scale 2]
// Runs every content job on every core the process may use and writes the tree under DIR. A file whose bytes
// did not change is not rewritten, so incremental builds keep their timestamps.
// --scale 2 writes only the double-size pictures: the picture and skeleton jobs run again with
// every canvas at two pixels per design point, and each picture is written beside its normal one
// as NAME@2x.png / NAME@2x.jpg (engine/render/DoubleSizePicture.h); no sounds, fonts, skeleton
// files or review sheets.
#include "Content.h"
#include "engine/render/DoubleSizePicture.h"
#include "gfx/Draw.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sched.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class MemorySink : public content::Sink {
public:
    void write(const std::string& relPath, content::Bytes bytes) override {
        std::lock_guard lock(mutex_);
        files_[relPath] = std::move(bytes);
    }
    std::map<std::string, content::Bytes>& files() { return files_; }

private:
    std::mutex mutex_;
    std::map<std::string, content::Bytes> files_;
};

bool isPicture(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    return ext == ".png" || ext == ".jpg";
}

// Keeps the pictures a double-size run makes, under their double-size names.
class DoubleSizeSink : public content::Sink {
public:
    explicit DoubleSizeSink(content::Sink& target) : target_(target) {}
    void write(const std::string& relPath, content::Bytes bytes) override {
        if (isPicture(relPath)) target_.write(kit::doubleSizePath(relPath), std::move(bytes));
    }

private:
    content::Sink& target_;
};

// The jobs that draw pictures the game shows: its screens' pictures and the skeletons' pages.
bool drawsGamePictures(const content::Job& job) {
    return job.name.rfind("gfx/", 0) == 0 || job.name.rfind("spine/", 0) == 0;
}

int usage() {
    std::fprintf(stderr, "usage: tumbrelo_content --out DIR [--only JOBPREFIX] [--scale 1|2]\n");
    return 2;
}

bool sameBytes(const fs::path& p, const content::Bytes& bytes) {
    std::error_code ec;
    if (!fs::exists(p, ec) || fs::file_size(p, ec) != bytes.size()) return false;
    std::ifstream in(p, std::ios::binary);
    content::Bytes old(bytes.size());
    in.read(reinterpret_cast<char*>(old.data()), static_cast<std::streamsize>(old.size()));
    return in && old == bytes;
}

// The cores this process may run on: a build pinned to two cores (taskset, a container's cpuset)
// gets two workers, not one per core of the machine.
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

int main(int argc, char** argv) {
    fs::path out;
    std::string only;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--scale" && i + 1 < argc) {
            std::string v = argv[++i];
            if (v != "1" && v != "2") return usage();
            scale = v == "2" ? 2 : 1;
        } else
            return usage();
    }
    if (out.empty()) return usage();

    auto start = std::chrono::steady_clock::now();
    content::Jobs jobs;
    content::addPicturesMenus(jobs);
    content::addPicturesKitchen(jobs);
    content::addSounds(jobs);
    content::addSkeletons(jobs);
    content::addFonts(jobs);
    content::addAppIcons(jobs);
    if (!only.empty()) std::erase_if(jobs, [&](const content::Job& j) { return j.name.rfind(only, 0) != 0; });
    if (scale != 1) std::erase_if(jobs, [](const content::Job& j) { return !drawsGamePictures(j); });

    MemorySink sink;
    DoubleSizeSink doubled(sink);
    content::Sink& target = scale == 1 ? static_cast<content::Sink&>(sink) : doubled;
    std::atomic<size_t> next{0};
    const unsigned n = usableCores();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < n; ++t)
        workers.emplace_back([&] {
            content::gfx::setCanvasScale(scale);
            for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
                jobs[i].run(target);
        });
    for (auto& w : workers)
        w.join();

    MemorySink review;
    if (scale == 1) {
        std::vector<std::pair<std::string, const content::Bytes*>> files;
        for (auto& [path, bytes] : sink.files())
            files.emplace_back(path, &bytes);
        content::writeContactSheet(files, review);
    }

    size_t written = 0;
    for (auto* set : {&sink.files(), &review.files()}) {
        for (auto& [path, bytes] : *set) {
            fs::path p = out / path;
            if (sameBytes(p, bytes)) continue;
            fs::create_directories(p.parent_path());
            std::ofstream f(p, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!f) {
                std::fprintf(stderr, "[content] cannot write %s\n", p.c_str());
                return 1;
            }
            ++written;
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[content] %zu files (%zu rewritten) from %zu jobs on %u threads in %.2f s\n",
                sink.files().size() + review.files().size(), written, jobs.size(), n, secs);
    return 0;
}
