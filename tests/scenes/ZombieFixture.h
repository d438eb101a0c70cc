/*
 * Builds a world in which zombies from one template can be spawned next to the player, then found
 * and woken through the day interface. The authored content is loaded once and shared, while each
 * world makes its own day object, template and sounds. Spawn joins these parts: it instantiates
 * the template, assigns the kind, enters the zombie in the day's list and only then steps the
 * world, so the kind is in place before the zombie first runs. The level numbers are written even
 * earlier, before a zombie can exist.
 */
#pragma once
// Real zombies from the day's template next to the real player, on a flat
// ground, over a live progress holder, with a stand-in day controller that
// keeps the zombies, wakes them and finds the Robber.

#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "combat/definitions/ZombieScriptable.h"
#include "combat/zombies/IZombieDay.h"
#include "combat/zombies/Zombie.h"
#include "combat/zombies/ZombieAbility.h"
#include "combat/zombies/ZombieMovement.h"
#include "engine/nav/NavMeshAgent.h"
#include "level/LevelContent.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/ZombieTemplate.h"

namespace Quellmarch::testing {

class FakeZombieDay final : public engine::Behaviour, public Character_Controller::IZombieDay {
public:
    std::vector<engine::Handle<engine::GameObject>> list;
    // Counts calls, not zombies woken, so a test can tell that one hit raised one alert.
    int alerts = 0;
    void AlertCurrentArea() override {
        ++alerts;
        // Entries stay in the list for the whole test, so the null check passes over a handle that
        // no longer resolves.
        for (auto& h : list)
            if (auto* o = h.Get())
                if (auto* z = o->GetComponent<Character_Controller::Zombie>()) z->StartChasing();
    }
    Character_Controller::Zombie* TryFindRobber() override {
        for (auto& h : list)
            if (auto* o = h.Get())
                if (auto* z = o->GetComponent<Character_Controller::Zombie>())
                    if (z->specialist() == Character_Controller::SpecialistKind::Robber && !z->IsDead()) return z;
        return nullptr;
    }
    const std::vector<engine::Handle<engine::GameObject>>& GetEnemies() const override { return list; }
};

// The authored kinds and templates, read once.
inline std::shared_ptr<const LevelContent> SharedContent() {
    static std::shared_ptr<const LevelContent> content = [] {
        auto c = std::make_shared<LevelContent>();
        c->Load(AssetDir());
        return std::shared_ptr<const LevelContent>(c);
    }();
    return content;
}

class ZombieWorld : public PlayerWorld {
public:
    explicit ZombieWorld(int gameLevel = 1, int selectedLevel = 0) : PlayerWorld({}, true) {
        home.dc->playerData.gameLevel = gameLevel;
        home.dc->selectedLevel = selectedLevel;
        zombieDay = world().CreateObject("ZombieDay")->AddComponent<FakeZombieDay>();
        library = std::make_shared<Scenes::TemplateLibrary>(SharedContent());
        tpl = Scenes::ZombieTemplate(*library, AssetDir() + "/animation");
        std::vector<engine::AssetError> errors;
        // A gtest ASSERT returns from its function and cannot stand in a constructor, so a failed
        // load is reported here and the test goes on.
        EXPECT_TRUE(Scenes::LoadZombieSounds(world(), AssetDir(), errors)) << engine::FirstAssetError(errors);
    }

    // The kind with this file id (assets/zombies/<id>.json).
    static std::shared_ptr<const Character_Controller::ZombieScriptable> Kind(const std::string& id) {
        auto content = SharedContent();
        const auto* k = content->characters.FindZombie(id);
        // The pointer aims at the kind but shares ownership of the content, which keeps the whole
        // catalogue alive with it. An unknown id gives null.
        return k ? std::shared_ptr<const Character_Controller::ZombieScriptable>(content, k) : nullptr;
    }
    static std::shared_ptr<const Character_Controller::ZombieScriptable> KindOf(Character_Controller::SpecialistKind s) {
        auto content = SharedContent();
        for (const auto& k : content->characters.zombies())
            if (k.specialist == s) return std::shared_ptr<const Character_Controller::ZombieScriptable>(content, &k);
        return nullptr;
    }

    Character_Controller::Zombie* Spawn(std::shared_ptr<const Character_Controller::ZombieScriptable> kind,
                                        engine::Vec3 at, bool settle = true) {
        engine::GameObject* o = world().Instantiate(tpl, at, engine::Identity());
        auto* z = o->GetComponent<Character_Controller::Zombie>();
        z->zombieScriptable = std::move(kind);
        zombieDay->list.emplace_back(o);
        // Two steps let set-up run before the test reads the zombie; with settle false the caller
        // has to step the world.
        if (settle) Step(2);
        return z;
    }

    std::shared_ptr<Scenes::TemplateLibrary> library;
    engine::Template tpl;
    FakeZombieDay* zombieDay = nullptr;
};

}  // namespace Quellmarch::testing
