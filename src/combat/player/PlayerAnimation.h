#pragma once
// The names the player's code shares with its animator controller
// (assets/animation/player.json): parameters, layers, states and the
// animation events its clips call. Kept in one place so a test can check
// that the controller has every one of them.

#include <array>
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace Character_Controller {

enum class PlayerLayer : int { body = 0, arms = 1, headToChest = 2, Legs = 3 };

namespace PlayerAnim {

inline constexpr std::array<std::string_view, 4> kLayers{"body", "arms", "headToChest", "Legs"};

struct ParameterName {
    std::string_view name;
    char kind;  // 'f' float, 'b' bool, 't' trigger
};
inline constexpr std::array<ParameterName, 21> kParameters{{
    {"Speed", 'f'},        {"Grounded", 'b'},       {"Jump", 'b'},         {"FreeFall", 'b'},
    {"MotionSpeed", 'f'},  {"X-Axis", 'f'},         {"Z-Axis", 'f'},       {"Aim", 'b'},
    {"Reload", 't'},       {"MagazineProjectiles", 'f'}, {"Death", 'b'},   {"Hit", 't'},
    {"HitDirection", 'f'}, {"KnifeAttack", 't'},    {"SwitchWeapon", 't'}, {"Grenade", 'b'},
    {"ThrowGrenade", 't'}, {"InsertBullet", 'b'},   {"ShotgunBolt", 't'},  {"ReloadSpeed", 'f'},
    {"KnifeAttackSpeed", 'f'},
}};
inline constexpr std::string_view kMeleeWeapons = "MeleeWeapons";  // float, the 22nd

// States the code asks about, with their layer.
struct StateName {
    PlayerLayer layer;
    std::string_view name;
};
inline constexpr std::array<StateName, 8> kStates{{
    {PlayerLayer::arms, "Reload"},
    {PlayerLayer::arms, "ShotgunOpen"},
    {PlayerLayer::arms, "ShotgunInsert"},
    {PlayerLayer::arms, "ShotgunClose"},
    {PlayerLayer::arms, "ShotgunBolt"},
    {PlayerLayer::arms, "SwitchWeapon"},
    {PlayerLayer::arms, "Aim"},
    {PlayerLayer::body, "KnifeAttack"},
}};

// Animation events the character answers.
inline constexpr std::array<std::string_view, 12> kEvents{
    "WeaponFiringPin", "WeaponDropMagazine", "WeaponPickMagazine", "WeaponReloadFinished",
    "WeaponReloadCompleted", "InsertBullet", "ShotgunReloaded", "SwitchWeapon",
    "SwitchingWeapon", "GetKnife", "PutKnife", "KnifeAttack",
};

// The state script that ends a magazine reload.
inline constexpr std::string_view kReloadStateScript = "ReloadStateMachine";

}  // namespace PlayerAnim

// The parameter ids, computed once.
struct PlayerAnimationIds {
    int Speed = engine::AnimatorHash("Speed");
    int Grounded = engine::AnimatorHash("Grounded");
    int Jump = engine::AnimatorHash("Jump");
    int FreeFall = engine::AnimatorHash("FreeFall");
    int MotionSpeed = engine::AnimatorHash("MotionSpeed");
    int XAxis = engine::AnimatorHash("X-Axis");
    int ZAxis = engine::AnimatorHash("Z-Axis");
    int Aim = engine::AnimatorHash("Aim");
    int Reload = engine::AnimatorHash("Reload");
    int MagazineProjectiles = engine::AnimatorHash("MagazineProjectiles");
    int Death = engine::AnimatorHash("Death");
    int Hit = engine::AnimatorHash("Hit");
    int HitDirection = engine::AnimatorHash("HitDirection");
    int KnifeAttack = engine::AnimatorHash("KnifeAttack");
    int SwitchWeapon = engine::AnimatorHash("SwitchWeapon");
    int Grenade = engine::AnimatorHash("Grenade");
    int ThrowGrenade = engine::AnimatorHash("ThrowGrenade");
    int InsertBullet = engine::AnimatorHash("InsertBullet");
    int ShotgunBolt = engine::AnimatorHash("ShotgunBolt");
    int ReloadSpeed = engine::AnimatorHash("ReloadSpeed");
    int KnifeAttackSpeed = engine::AnimatorHash("KnifeAttackSpeed");
    int MeleeWeapons = engine::AnimatorHash("MeleeWeapons");
    // States.
    int stReload = engine::AnimatorHash("Reload");
    int stShotgunOpen = engine::AnimatorHash("ShotgunOpen");
    int stShotgunInsert = engine::AnimatorHash("ShotgunInsert");
    int stShotgunClose = engine::AnimatorHash("ShotgunClose");
    int stShotgunBolt = engine::AnimatorHash("ShotgunBolt");
    int stSwitchWeapon = engine::AnimatorHash("SwitchWeapon");
    int stAim = engine::AnimatorHash("Aim");
    int stKnifeAttack = engine::AnimatorHash("KnifeAttack");
};

}  // namespace Character_Controller
