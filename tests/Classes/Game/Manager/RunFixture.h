#pragma once
// A run of a stage built in code, with recording delegates and fresh saved progress.

#include <gtest/gtest.h>

#include <memory>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tests/support/Recorders.h"

class RunFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        setLogQuiet(true);
        SettingsStore::getInstance().setMemoryOnly(true);
        RewardManager::getInstance()->initData(1, 0);
        stage = ObjectsData(1);
        DataHandler::insert(stage, DataHandler::getDefaultStartSwitcher(), 0);
    }
    void TearDown() override { setLogQuiet(false); }

    // A ground from x with the given width and the usual height (walking surface 194).
    void ground(float x, float width, float height = 76.0f) {
        GroundData g;
        g.position = Point2D(x, 118.0f);
        g.size = Size2D(width, height);
        DataHandler::insert(stage, g, static_cast<int>(x));
    }
    void border(float x, int actionType, int backgroundType, int groundKey, float exitY = 194.0f) {
        SwitcherData s;
        s.positionX = x;
        s.actionType = actionType;
        s.backgroundType = backgroundType;
        s.entrancePosition = Point2D(x - 53.0f, exitY);
        s.exitPosition = Point2D(x + 53.0f, exitY);
        s.groundKey = groundKey;
        DataHandler::insert(stage, s, static_cast<int>(x));
    }
    template <typename T>
    void add(const T& record, int index = 0) {
        DataHandler::insert(stage, record, static_cast<int>(record.position.x), index);
    }

    // Creates the run on `stage` (no stage file) and binds the recorders.
    DataManager& start(bool place = true) {
        // No such file: the run starts on an empty stage number 1, then gets ours.
        manager = DataManager::createWithFile("/nonexistent/plovantis-stage.txt", 1, 0);
        manager->setObjectsData(new ObjectsData(stage));
        DataHandler::initObjectsData(*manager->getObjectsData(), *manager->getNextObjects());
        DataHandler::setBestRecord(*manager->getNextObjects());
        manager->calcTotalDistance();
        presentation.setManager(manager.get());
        manager->setDelegate(&presentation);
        manager->setObjectsDelegate(&objects);
        manager->setBackDelegate(&back);
        if (place) {
            manager->initObjects();
        }
        return *manager;
    }

    // Steps frames until the entry walk is over.
    void finishEntry() {
        for (int i = 0; i < 1000 && manager->getIsInMovie(); ++i) {
            step();
        }
        ASSERT_FALSE(manager->getIsInMovie());
    }

    void step(float dt = kDt) {
        presentation.advanceMotions(dt);
        manager->update(dt);
    }

    PlayerData& runner() { return *manager->getPlayer(); }
    ObjectsData& active() { return *manager->getActiveObjects(); }

    ObjectsData stage;
    std::unique_ptr<DataManager> manager;
    RecordingPresentation presentation{nullptr};
    RecordingObjects objects;
    RecordingBack back;
};
