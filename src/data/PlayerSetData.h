#pragma once
// The equipment the player has chosen. A slot holds no name (stored as null)
// or a name; none and an empty name both leave the slot empty, and each is
// written back as it was read.

#include <optional>
#include <string>

namespace Quellmarch {

struct PlayerSetData {
    std::optional<std::string> primaryWeaponName;
    std::optional<std::string> secondaryWeaponName;
    std::optional<std::string> meleeWeaponName;
    std::optional<std::string> grenadeName;

    template <class V>
    void Reflect(V& v) {
        v("primaryWeaponName", primaryWeaponName);
        v("secondaryWeaponName", secondaryWeaponName);
        v("meleeWeaponName", meleeWeaponName);
        v("grenadeName", grenadeName);
    }
    bool operator==(const PlayerSetData&) const = default;

    // The slot's name, "" when nothing is chosen.
    static const std::string& Name(const std::optional<std::string>& slot) {
        static const std::string kNone;
        return slot ? *slot : kNone;
    }
    static bool Chosen(const std::optional<std::string>& slot) { return slot && !slot->empty(); }
};

}  // namespace Quellmarch
