// The game played headless on the real SDL platform from its resources packed into one archive
// in memory, served through SDL_RWops of the archive's own (SDL_RWFromConstMem) under a
// resource root that does not exist on disk: a resource read that bypassed the resource
// reader (a plain fopen, ifstream or std::filesystem read) would find nothing. This is how a
// phone reads its APK's assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Classes/App/AppDelegate.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RunSummary.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Platform/SDL/SdlResourceReader.h"
#include "Engine/Scene/Director.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRoot = "/plovantis-packed-resources";  // not on disk

// Every file of a folder in one string, with an index of (offset, size) by relative path.
class Archive {
  public:
    void addFolder(const fs::path& folder, const std::string& under = "") {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                add(under + fs::relative(entry.path(), folder).generic_string(), entry.path());
            }
        }
    }
    void add(const std::string& name, const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        index_[name] = {blob_.size(), bytes.str().size()};
        blob_ += bytes.str();
    }
    // The archive's member for an absolute path under kRoot, or nullptr.
    const std::pair<std::size_t, std::size_t>* find(const std::string& path) const {
        const std::string prefix = std::string(kRoot) + "/";
        if (path.rfind(prefix, 0) != 0) {
            return nullptr;
        }
        auto it = index_.find(path.substr(prefix.size()));
        return it == index_.end() ? nullptr : &it->second;
    }
    const char* data() const { return blob_.data(); }
    std::size_t count() const { return index_.size(); }

  private:
    std::string blob_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> index_;
};

// The platform's reader, serving the archive; remembers what was opened, and every path it
// was asked for that the archive does not hold.
class ArchiveReader : public pe::SdlResourceReader {
  public:
    explicit ArchiveReader(const Archive& archive) : archive_(archive) {}
    mutable std::set<std::string> opened;
    mutable std::set<std::string> outsideTheArchive;

  protected:
    bool hasFile(const std::string& path) const override {
        if (archive_.find(path) == nullptr) {
            outsideTheArchive.insert(path);
            return false;
        }
        return true;
    }
    SDL_RWops* openFile(const std::string& path) const override {
        const auto* member = archive_.find(path);
        if (member == nullptr) {
            outsideTheArchive.insert(path);
            return nullptr;
        }
        opened.insert(path.substr(std::string(kRoot).size() + 1));
        return SDL_RWFromConstMem(archive_.data() + member->first,
                                  static_cast<int>(member->second));
    }

  private:
    const Archive& archive_;
};

TEST(PackedResources, Stage1RunsFromAnArchiveReadThroughItsOwnRWops) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    ASSERT_FALSE(fs::exists(kRoot));
    Archive archive;
    archive.addFolder(PLOVANTIS_TEST_RESOURCES);
    const std::string replay = TouchScript::replayFileName(1, 0);
    archive.add("data/replays/" + replay,
                fs::path(PLOVANTIS_SOURCE_DIR) / "assets/stages/replays" / replay);
    ArchiveReader reader(archive);
    FileUtils::getInstance().setResourceReader(&reader);

    TemporaryFolder data;
    pe::LaunchOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.frameTime = 1.0 / 120.0;
    options.windowWidth = 640;
    options.windowHeight = 960;
    options.resourceRoot = kRoot;
    options.dataDir = data.str();
    // The launch, the game screen, the entry movie and the first seconds of the run by its
    // replay (the whole stage would take minutes under the sanitizers).
    options.quitAfter = 8.0;
    LogCapture log;
    bool stageRead = false;
    bool killed = false;
    float percentage = 0.0f;
    {
        pe::SdlPlatform platform(options);
        ASSERT_TRUE(platform.start()) << platform.getStartError();
        std::string error;
        std::optional<TouchScript> script =
            TouchScript::load(std::string(kRoot) + "/data/replays/" + replay, error);
        ASSERT_TRUE(script) << error;
        ScriptedInput input(std::move(*script), ScriptedInput::Clock::Run);
        input.setStartsRuns(true);
        AppDelegate app(AppLaunchOptions{1, 0}, 0);
        platform.setBeforeFrame([&](double clock) {
            input.beforeFrame(clock);
            if (GameLayer* layer = ScriptedInput::runningGameLayer()) {
                if (const DataManager* manager = layer->getManager()) {
                    stageRead = manager->getStageReadResult().ok;
                }
                killed = killed || (layer->getIsRunOver() &&
                                    layer->getRunSummary().outcome == RunSummary::Outcome::Killed);
                percentage = layer->getRunSummary().percentage;
            }
        });
        platform.run(app);
    }
    FileUtils::getInstance().setResourceReader(nullptr);

    EXPECT_TRUE(stageRead);
    EXPECT_FALSE(killed);
    EXPECT_GT(percentage, 5.0f) << "the run did not get going";
    // What the game read: the stage, the game screen's sheet and its texture, the bitmap font
    // and its page, the replay; all from the archive.
    for (const char* name :
         {"data/STAGE_1.txt", "images/main_gameimage.plist", "images/main_gameimage.png",
          "fonts/number_font.fnt", "fonts/number_font.png", "data/replays/STAGE_1_mode0.touches"}) {
        EXPECT_EQ(reader.opened.count(name), 1u) << name << " was not read from the archive";
    }
    EXPECT_EQ(log.count("cannot read"), 0) << "a resource was not found";
    EXPECT_EQ(log.count("cannot open"), 0) << "a resource was not found";
    std::printf("%zu of the archive's %zu files read through its SDL_RWops:", reader.opened.size(),
                archive.count());
    for (const std::string& name : reader.opened) {
        std::printf(" %s", name.c_str());
    }
    std::printf("\n");
}

}  // namespace
