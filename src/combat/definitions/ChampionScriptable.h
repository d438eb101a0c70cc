#pragma once
// The player's look: the skin shown and the attachments shown on each bone.

#include <string>
#include <vector>

namespace Character_Controller {

struct ChampionScriptable {
    std::string name;
    std::string image;  // picture id
    std::string skin;
    std::vector<std::string> hipsAttachments;
    std::vector<std::string> backAttachments;
    std::vector<std::string> rightShoulderAttachments;
    std::vector<std::string> leftShoulderAttachments;
    std::vector<std::string> headAttachments;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("image", image);
        v("skin", skin);
        v("hipsAttachments", hipsAttachments);
        v("backAttachments", backAttachments);
        v("rightShoulderAttachments", rightShoulderAttachments);
        v("leftShoulderAttachments", leftShoulderAttachments);
        v("headAttachments", headAttachments);
    }
};

}  // namespace Character_Controller
