#include "scenes/Scenes.h"

#include "engine/core/Layers.h"
#include <algorithm>
#include <cstdlib>

#include "data/DataController.h"
#include "data/AutoQualitySwitcher.h"
#include "data/DataControllerInstaller.h"
#include "data/ServiceInstall.h"
#include "engine/core/Log.h"
#include "engine/camera/Camera.h"
#include "engine/ik/IKSystem.h"
#include "engine/physics/Collider.h"
#include "engine/media/Light.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/Sky.h"
#include "level/RandomSky.h"
#include "level/LevelContent.h"
#include "scenes/CityLooks.h"
#include "combat/effects/PlaySoundScript.h"
#include "combat/weapons/CombatLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "combat/player/ReloadStateMachine.h"
#include "combat/zombies/ZombieDeadStateMachine.h"
#include "scenes/DayControls.h"
#include "scenes/DayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingScreen.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/ZombieTemplate.h"
#include "scenes/WeaponTemplates.h"
#include "engine/core/World.h"
#include "services/KeyValueStore.h"

namespace Quellmarch::Scenes {

namespace {

void DefineLayers(engine::Layers& layers) { Character_Controller::CombatLayers::Define(layers); }

// Days, zombie kinds and the templates they name; loaded once per run and
// shared by the scenes.
using Content = std::shared_ptr<const LevelContent>;

void BuildStart(engine::World& world, const SceneSetup& setup, const Content& content) {
    // Lives for the whole run: keeps the device settings flushed at quit and
    // on focus loss.
    engine::GameObject* services = world.CreateObject("Services");
    services->AddComponent<services::KeyValueStoreFlusher>();
    world.DontDestroyOnLoad(services);
    DataControllerSetup data;
    data.assetDir = setup.assetDir;
    data.signIn = setup.signIn;
    if (!content) return;  // the load failure is in the log already
    for (const LevelScriptable& day : content->levels.levels())
        data.levels.push_back(std::shared_ptr<const LevelScriptable>(content, &day));
    for (const Character_Controller::ZombieScriptable& kind : content->characters.zombies())
        data.zombies.push_back(std::shared_ptr<const Character_Controller::ZombieScriptable>(content, &kind));
    std::string error;
    Controllers::DataController* holder = InstallDataController(world, data, &error);
    if (!holder) {
        // The executable sees no progress holder and stops with this line.
        engine::Log::Error(error);
        return;
    }
    engine::GameObject* online = InstallStartServices(world, holder->gameObject());
    if (auto* quality = online ? online->GetComponent<AutoQualitySwitcher>() : nullptr) {
        // Desktop displays refresh at 60 Hz: aim the band just under it, so a
        // machine that keeps up climbs and one that stutters steps down.
        quality->TargetFPS_min = 45.0f;
        quality->TargetFPS_max = 58.0f;
    }
    BuildLoadingScreen(world);
}

void BuildHome(engine::World& world, const Content& content) {
    BuildHomeScene(world, content ? std::shared_ptr<const Character_Controller::ChampionScriptable>(
                                        content, &content->characters.champion())
                                  : nullptr);
}

void BuildDay(engine::World& world, const Content& content, const std::shared_ptr<const TemplateLibrary>& templates,
              const std::string& animationDir) {
    engine::GameObject* sun = world.CreateObject("Directional Light");
    sun->transform().SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;

    // The day sky is one of the authored ones, picked when the sky is created.
    world.BeginBuild();
    engine::GameObject* sky = world.CreateObject("Sky");
    auto* skyComponent = sky->AddComponent<engine::Sky>();
    skyComponent->skyMaterial = std::make_shared<engine::Material>();
    skyComponent->skyMaterial->SetColor("_SkyTint", engine::Color(0.55f, 0.62f, 0.7f));
    skyComponent->timeOfDay = 14.0f;
    auto* randomSky = sky->AddComponent<RandomSky>();
    if (content)
        for (const char* name : {"Sky_Clear", "Sky_Hazy", "Sky_Smoke"})
            if (engine::MaterialRef m = content->palette.Find(name)) randomSky->skies.push_back(m);
    world.EndBuild();

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>()->farClipPlane = 500.0f;

    Controllers::DataController* dc = Controllers::DataController::Instance(world);
    DaySceneSetup day;
    day.content = content;
    day.templates = templates;
    day.animationDir = animationDir;
    day.looks = MakeCityLooks(content ? &content->palette : nullptr);
    if (content)
        day.player.champion = std::shared_ptr<const Character_Controller::ChampionScriptable>(
            content, &content->characters.champion());
    if (dc) day.player.equipment = dc->equipmentScriptable;
    day.player.animationDir = animationDir;
    // The player's firearms, knives and grenades from their authored handling.
    if (templates) day.player.builders = EquipmentBuilders(templates);
    BuildDayScene(world, day);
}

}  // namespace

void RegisterAll(engine::World& world, const SceneSetup& setup) {
    DefineLayers(world.layers());
    // State scripts are found by name when an animator gets its controller.
    PlaySoundScript::Register(world);
    Character_Controller::CombatLayers::SetUpCollisions(engine::PhysicsWorld::Of(world));
    Character_Controller::ReloadStateMachine::Register(world);
    Character_Controller::ZombieDeadStateMachine::Register(world);
    // The zombies' sounds by the ids their kinds name.
    std::vector<engine::AssetError> soundErrors;
    if (!LoadZombieSounds(world, setup.assetDir, soundErrors)) engine::LogAssetErrors(soundErrors);
    // The music loops the days play.
    std::vector<engine::AssetError> musicErrors;
    if (!world.GetOrCreateSystem<engine::MediaSystem>().clips().LoadFile(setup.assetDir + "/audio/music.json", musicErrors))
        engine::LogAssetErrors(musicErrors);
    // A hit on a body part's collider flinches the bone that carries it.
    world.GetOrCreateSystem<engine::IKSystem>().SetColliderResolver(
        [](engine::Collider& c) { return &c.gameObject()->transform(); });
    auto loaded = std::make_shared<LevelContent>();
    Content content;
    if (loaded->Load(setup.assetDir)) {
        content = loaded;
    } else {
        for (const auto& e : loaded->errors()) engine::Log::Error(e.Text());
    }
    world.RegisterScene(kStart, "Start", [setup, content](engine::World& w) { BuildStart(w, setup, content); });
    world.RegisterScene(kHome, "Home", [content](engine::World& w) { BuildHome(w, content); });
    const std::string animationDir = setup.assetDir + "/animation";
    // Every template the data name, built once the content has loaded.
    auto templates = content ? std::make_shared<const TemplateLibrary>(content) : nullptr;
    world.RegisterScene(kDay, "Day", [content, templates, animationDir](engine::World& w) {
        BuildDay(w, content, templates, animationDir);
    });
}

}  // namespace Quellmarch::Scenes

namespace Quellmarch::Scenes {

std::string DefaultAssetDir() {
    const char* env = std::getenv("QM_ASSET_DIR");
    if (env && *env) return env;
    return QM_SOURCE_ASSET_DIR;
}

}  // namespace Quellmarch::Scenes
