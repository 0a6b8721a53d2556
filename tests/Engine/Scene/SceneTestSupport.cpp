/*
 * Builds and tears down the engine state that each scene test runs in, and writes picture sheets
 * to disk for tests that load them. SetUp puts a null renderer behind the shared Director, makes
 * the scratch folder searchable and starts an empty scene; run then moves virtual time on in steps
 * of kFrame. TearDown ends the engine before it frees the renderer, because the Director is given
 * only a raw pointer to it.
 */
#include "SceneTestSupport.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace pe::test {

std::string scratchFolder() {
    // The initialiser runs once per process, and the process id in the name keeps test programs
    // that run side by side apart.
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("plovantis-scene-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string writeAtlas(const std::string& name, int width, int height,
                       const std::vector<FrameSpec>& frames) {
    // Zero in all four channels leaves every pixel outside the frames transparent.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0);
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sheet version=\"1\" texture=\"" + name +
        ".png\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
        "\" scale=\"2\">\n";
    for (const FrameSpec& f : frames) {
        // A rotated frame covers h × w pixels of the atlas: w 8, h 24 fills an area 24 wide and 8
        // high.
        const int areaW = f.rotated ? f.h : f.w;
        const int areaH = f.rotated ? f.w : f.h;
        // The second bound cuts off frames that reach past the atlas, so no write leaves the
        // buffer at the right or bottom. x and y must not be negative.
        for (int y = f.y; y < f.y + areaH && y < height; ++y) {
            for (int x = f.x; x < f.x + areaW && x < width; ++x) {
                std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
                p[0] = f.r;
                p[1] = f.g;
                p[2] = f.b;
                p[3] = f.a;
            }
        }
        // w and h are written as the picture's unturned size. The source size equals them, so
        // these frames count as untrimmed.
        plist += "  <frame name=\"" + f.name + "\" x=\"" + std::to_string(f.x) + "\" y=\"" +
                 std::to_string(f.y) + "\" w=\"" + std::to_string(f.w) + "\" h=\"" +
                 std::to_string(f.h) + "\" rotated=\"" + (f.rotated ? "1" : "0") + "\" sourceW=\"" +
                 std::to_string(f.w) + "\" sourceH=\"" + std::to_string(f.h) +
                 "\" offsetX=\"0\" offsetY=\"0\"/>\n";
    }
    plist += "</sheet>\n";
    const std::string folder = scratchFolder();
    stbi_write_png((folder + "/" + name + ".png").c_str(), width, height, 4, pixels.data(),
                   width * 4);
    const std::string plistPath = folder + "/" + name + ".plist";
    writeText(plistPath, plist);
    return plistPath;
}

void SceneTest::SetUp() {
    renderer_ = std::make_unique<NullRenderer>(640, 960);
    Director& d = Director::getInstance();
    d.reset();
    // 640 × 960 pixels over 320 × 480 units makes one design unit two pixels.
    d.setDesignResolutionSize(320, 480);
    d.setRenderer(renderer_.get());
    d.setFrameSize(640, 960);
    FileUtils::getInstance().addSearchPath(scratchFolder());
    auto scene = Scene::create();
    // Taken before the move, which leaves the local pointer empty.
    scene_ = scene.get();
    d.runWithScene(std::move(scene));
    // Comes last so that starting the scene does not show in a test's counts.
    EngineStats::get().reset();
}

void SceneTest::TearDown() {
    tearDownEngine();
    renderer_.reset();
}

void SceneTest::run(float seconds) {
    Director::getInstance().advance(seconds, kFrame);
}

}  // namespace pe::test
