#include "data/PlayerDataScriptable.h"

#include "data/AssetFile.h"
#include "data/EquipmentScriptable.h"

namespace Quellmarch {

namespace {

std::string CheckSlot(const std::optional<std::string>& slot, const char* field, bool found) {
    if (!PlayerSetData::Chosen(slot) || found) return "";
    return std::string("playerData.playerSet.") + field + ": no such item \"" + *slot + "\"";
}

}  // namespace

std::string PlayerDataScriptable::Validate(const EquipmentScriptable& equipment) const {
    const PlayerData& p = playerData;
    if (p.gameLevel < 1) return "playerData.gameLevel: " + std::to_string(p.gameLevel) + " is below 1";
    if (p.playerLevel < 1) return "playerData.playerLevel: " + std::to_string(p.playerLevel) + " is below 1";
    if (p.levelProgress < 0) return "playerData.levelProgress: " + std::to_string(p.levelProgress) + " is negative";
    if (p.coins < 0) return "playerData.coins: " + std::to_string(p.coins) + " is negative";
    if (p.playerSet) {
        const PlayerSetData& s = *p.playerSet;
        const WeaponData* primary = equipment.FindWeapon(PlayerSetData::Name(s.primaryWeaponName));
        const WeaponData* secondary = equipment.FindWeapon(PlayerSetData::Name(s.secondaryWeaponName));
        if (auto e = CheckSlot(s.primaryWeaponName, "primaryWeaponName", primary && primary->isPrimary == 1); !e.empty())
            return e;
        if (auto e = CheckSlot(s.secondaryWeaponName, "secondaryWeaponName", secondary && secondary->isPrimary == 0);
            !e.empty())
            return e;
        if (auto e = CheckSlot(s.meleeWeaponName, "meleeWeaponName", equipment.FindMeleeWeapon(PlayerSetData::Name(s.meleeWeaponName)));
            !e.empty())
            return e;
        if (auto e = CheckSlot(s.grenadeName, "grenadeName", equipment.FindGrenade(PlayerSetData::Name(s.grenadeName))); !e.empty())
            return e;
    }
    if (p.equipmentSetData) {
        for (size_t i = 0; i < p.equipmentSetData->size(); ++i) {
            const EquipmentSetData& e = (*p.equipmentSetData)[i];
            std::string path = "playerData.equipmentSetData[" + std::to_string(i) + "]";
            const IEquipmentData* item = equipment.FindItem(e.name);
            if (!item) return path + ".name: no such item \"" + e.name + "\"";
            auto tracks = item->updateData();
            for (size_t j = 0; j < e.updateData.size(); ++j) {
                const UpdateSetData& u = e.updateData[j];
                std::string up = path + ".updateData[" + std::to_string(j) + "]";
                const UpdateData* track = nullptr;
                for (const UpdateData& t : tracks)
                    if (u.name && t.name == *u.name) track = &t;
                if (!track) return up + ".name: \"" + u.name.value_or("") + "\" is no track of " + e.name;
                if (u.level <= track->level || u.level > track->maxLevel)
                    return up + ".level: " + std::to_string(u.level) + " is outside " + std::to_string(track->level + 1) +
                           ".." + std::to_string(track->maxLevel);
            }
        }
    }
    return "";
}

std::shared_ptr<const PlayerDataScriptable> PlayerDataScriptable::LoadFromFile(const std::string& path,
                                                                               const EquipmentScriptable& equipment,
                                                                               std::string* error) {
    auto start = std::make_shared<PlayerDataScriptable>();
    if (!AssetFile::Read(path, *start, error)) return nullptr;
    if (std::string e = start->Validate(equipment); !e.empty()) {
        AssetFile::Fail(error, path + ": " + e);
        return nullptr;
    }
    return start;
}

}  // namespace Quellmarch
