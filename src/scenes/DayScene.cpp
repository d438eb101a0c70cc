/*
 * Assembles the playable day around one LevelController. BuildDayScene first creates the city
 * generator, the player with its arrow and the touch controls, since the controller is given
 * references to the player and the controls. It then opens a build, creates the controller, fills
 * its fields, lets the HUD and the views attach theirs, and closes the build so that the
 * controller wakes complete. The ground depends on the bounds of the generated city, so it is
 * queued as a step for the generator to run after placement.
 */
#include "scenes/DayScene.h"
#include "scenes/DayViews.h"

#include "combat/player/Character.h"
#include "combat/player/PlayerInputs.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/camera/Camera.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/PostProcessLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IndicatorRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/ArrowIndicator.h"
#include "level/LevelContent.h"
#include "level/LevelController.h"
#include "scenes/DayControls.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/UiBuild.h"
#include "scenes/ZombieTemplate.h"
#include "ui/UICanvasControllerInput.h"

namespace Quellmarch::Scenes {

namespace {

// Ground under the whole city, a little wider than it, laid once the city stands.
void LayGround(engine::CityGenerator& generator) {
    engine::World& w = generator.world();
    const engine::CityGeometry& g = generator.geometry();
    const engine::Vec3 centre = (g.boundsMin + g.boundsMax) * 0.5f;
    const engine::Vec3 size = g.boundsMax - g.boundsMin;
    // Hung under the level root when there is one, so the ground belongs to the generated city;
    // otherwise it stands at the scene's root.
    engine::GameObject* ground = w.CreateObject("Ground", generator.levelRoot() ? &generator.levelRoot()->transform() : nullptr);
    ground->transform().SetPosition({centre.x, 0.0f, centre.z});
    // The division by 10 takes the plane as 10 units wide at scale 1. A city 200 units across gets
    // scale 24, which is 240 units, or 20 beyond each side.
    ground->transform().SetLocalScale({size.x / 10.0f + 4.0f, 1.0f, size.z / 10.0f + 4.0f});
    auto* r = ground->AddComponent<engine::MeshRenderer>();
    r->shape = engine::PrimitiveShape::Plane;
    r->material()->SetColor(engine::Color(0.33f, 0.36f, 0.3f));
    r->castShadows = false;
}

// The arrow over the player's head that points down the street to the current area.
void AddArrow(engine::World& w, engine::GameObject& player) {
    engine::GameObject* arrow = w.CreateObject("DirectionArrow", &player.transform());
    arrow->transform().SetLocalPosition({0.0f, 2.1f, 0.0f});
    const engine::Color yellow(1.0f, 0.82f, 0.1f);
    // Adds one yellow bar to the arrow. The box is a unit shape, so the scale is the bar's size.
    auto part = [&](const char* name, engine::Vec3 at, engine::Vec3 scale, float yaw) {
        engine::GameObject* o = w.CreateObject(name, &arrow->transform());
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalRotation(engine::Euler(0.0f, yaw, 0.0f));
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->shape = engine::PrimitiveShape::Box;
        r->material()->SetColor(yellow);
        r->castShadows = false;
    };
    // The arrow points along its local +z. Each head bar is 0.6 long and turned 40 degrees
    // inwards, so its front end lies 0.19 further in and 0.23 further forward than its centre:
    // from x -0.17, z 0.42 to about x 0.02, z 0.65, where the two bars meet.
    part("Shaft", {0.0f, 0.0f, 0.0f}, {0.22f, 0.16f, 0.9f}, 0.0f);
    part("HeadLeft", {-0.17f, 0.0f, 0.42f}, {0.16f, 0.16f, 0.6f}, 40.0f);
    part("HeadRight", {0.17f, 0.0f, 0.42f}, {0.16f, 0.16f, 0.6f}, -40.0f);
    arrow->AddComponent<ArrowIndicator>();
    arrow->SetActive(false);  // no target yet
}

// The day's figures at the top of the screen: the timer, the purified areas
// in blue and the infected ones in red.
void BuildHud(engine::World& w, Controllers::LevelController& day) {
    engine::Canvas* canvas = Ui::MakeCanvas(w, "DayHud", 1);
    engine::Transform& root = canvas->transform();
    // Created before the labels, so the target marks draw beneath the figures.
    engine::GameObject* marks = Ui::MakePanel(w, "TargetMarks", root);
    auto* indicators = marks->AddComponent<engine::IndicatorRenderer>();
    indicators->onScreenSize = {40.0f, 40.0f};
    engine::Text* time = Ui::MakeLabel(w, "TimeText", root, {0.5f, 1.0f}, {-130.0f, -30.0f}, {150.0f, 44.0f}, "00:00", 34.0f);
    engine::Text* done = Ui::MakeLabel(w, "CompletedAreasText", root, {0.5f, 1.0f}, {-175.0f, -78.0f}, {60.0f, 44.0f}, "0", 34.0f);
    done->color = engine::Color(0.35f, 0.65f, 1.0f);
    engine::Text* total = Ui::MakeLabel(w, "TotalAreasText", root, {0.5f, 1.0f}, {-85.0f, -78.0f}, {60.0f, 44.0f}, "0", 34.0f);
    total->color = engine::Color(1.0f, 0.3f, 0.25f);
    // The controller gets references to the labels and can rewrite the starting figures through
    // them.
    day.timeText.Reset(time);
    day.completedAreasText.Reset(done);
    day.totalAreasText.Reset(total);
}

}  // namespace

Controllers::LevelController* BuildDayScene(engine::World& w, const DaySceneSetup& setup) {
    engine::GameObject* generatorObject = CreateLevelGenerator(w, setup.looks);
    // Only registered here: the callback reads the geometry when the generator runs it, by which
    // time the bounds are filled in.
    if (auto* gen = generatorObject->GetComponent<engine::CityGenerator>()) gen->postPlacement.push_back(LayGround);

    // The path's points do not exist until the city is generated, so the player is built at the
    // origin facing +z.
    Character_Controller::Character* character = BuildPlayer(w, setup.player, engine::Vec3(0.0f), 0.0f);
    engine::GameObject* player = character->gameObject();
    AddArrow(w, *player);

    UICanvasControllerInput* controls = BuildDayControls(w, character->GetComponent<Character_Controller::PlayerInputs>());
    if (controls) {
        // The equipment buttons the character shows for what it carries.
        auto control = [&](const char* name) -> engine::GameObject* {
            // Looks among the canvas's children by the names in the button table; a name that is
            // not found gives null and so an empty reference.
            engine::Transform* t = controls->transform().Find(name);
            return t ? t->gameObject() : nullptr;
        };
        character->primaryWeaponButton.Reset(control("PrimaryWeaponButton"));
        character->secondaryWeaponButton.Reset(control("SecondaryWeaponButton"));
        character->meleeWeaponButton.Reset(control("KnifeButton"));
        character->grenadeWeaponButton.Reset(control("GrenadeButton"));
        character->throwGrenadeBackground.Reset(control("ThrowGrenadeButton"));
    }

    // Authored fields are set before the controller wakes.
    w.BeginBuild();
    // BuildDayControls has already closed its own build, so this one covers the controller, its
    // audio sources, the HUD and the views.
    engine::GameObject* dayObject = w.CreateObject("LevelController");
    auto* day = dayObject->AddComponent<Controllers::LevelController>();
    day->mainCharacter.Reset(player);
    if (controls) {
        day->controlUI.Reset(controls->gameObject());
        if (engine::Transform* t = controls->transform().Find("MoveJoystick")) day->moveJoystick.Reset(t->gameObject());
        if (engine::Transform* t = controls->transform().Find("CameraLook")) day->cameraJoystick.Reset(t->gameObject());
    }
    // Without templates the day gets neither an enemy object nor a template lookup; both fields
    // keep their defaults.
    if (setup.templates) {
        day->enemyObject = ZombieTemplate(*setup.templates, setup.animationDir);
        std::shared_ptr<const TemplateLibrary> templates = setup.templates;
        // The lookup captures the shared pointer by value, so the library stays alive as long as
        // the controller can ask for a template, even after setup is gone.
        day->findTemplate = [templates](std::string_view name) { return templates->Get(name); };
    }
    if (setup.content) {
        std::shared_ptr<const LevelContent> content = setup.content;
        day->findZombieKind = [content](std::string_view id) -> std::shared_ptr<const Character_Controller::ZombieScriptable> {
            const Character_Controller::ZombieScriptable* z = content->characters.FindZombie(id);
            // The result points at the zombie inside the content but shares ownership of the whole
            // content, so a kind held by a caller keeps its container alive. An unknown id gives
            // null.
            return z ? std::shared_ptr<const Character_Controller::ZombieScriptable>(content, z) : nullptr;
        };
    }
    // The camera's post-processing, switched by the special-effects setting.
    if (auto* camera = w.FindObjectOfType<engine::Camera>())
        day->postProcessLayer.Reset(camera->gameObject()->AddComponent<engine::PostProcessLayer>());
    // The day's ambience and music, both looping.
    for (auto [name, source] : {std::pair{"BackgroundSounds", &day->backgroundSounds}, std::pair{"Music", &day->music}}) {
        auto* audio = w.CreateObject(name, &dayObject->transform())->AddComponent<engine::AudioSource>();
        audio->loop = true;
        // source is the address of the controller's own field, so one loop body fills both
        // backgroundSounds and music.
        source->Reset(audio);
    }
    // The day's loops, one by day number, and the two end tunes.
    const engine::AudioClipCatalog& clips = w.GetOrCreateSystem<engine::MediaSystem>().clips();
    for (const char* id : {"music_day", "music_tension"})
        if (engine::AudioClipRef clip = clips.Find(id)) day->musicClips.push_back(clip);
    day->victoryMusicClip = clips.Find("music_home");
    day->failedMusicClip = clips.Find("music_tension");
    // Both calls write references into the controller, so they have to come before EndBuild.
    BuildHud(w, *day);
    BuildDayViews(w, *day);
    w.EndBuild();
    return day;
}

}  // namespace Quellmarch::Scenes
