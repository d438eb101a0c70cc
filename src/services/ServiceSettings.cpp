/*
 * Turns advert modes into their flag text and back; parsing compares against the printing
 * function, so the two spellings cannot drift apart, and other text gives nullopt.
 */
#include "services/ServiceSettings.h"

namespace services {

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Simulate: return "simulate";
        case AdsMode::Unavailable: return "unavailable";
        case AdsMode::Fail: return "fail";
    }
    return "simulate";
}

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (AdsMode m : {AdsMode::Simulate, AdsMode::Unavailable, AdsMode::Fail})
        if (text == AdsModeName(m)) return m;
    return std::nullopt;
}

}  // namespace services
