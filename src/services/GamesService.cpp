/*
 * Stateless conversions for the sign-in and saved-game enums: to names for messages, and from an
 * option's text by way of SignInOutcome to the SignInStatus a callback receives.
 */
#include "services/GamesService.h"

#include "services/SavedGameClient.h"

namespace services {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator is not handled.
    return "InternalError";
}

const char* SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success: return "Success";
        case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
        case SavedGameRequestStatus::InternalError: return "InternalError";
        case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

// The match is exact: "OK" is refused.
bool ParseSignInOutcome(std::string_view text, SignInOutcome& out) {
    if (text == "ok") {
        out = SignInOutcome::Ok;
    } else if (text == "fail") {
        out = SignInOutcome::Fail;
    } else if (text == "cancel") {
        out = SignInOutcome::Cancel;
    } else {
        return false;
    }
    return true;
}

// Fail is reported as InternalError, since SignInStatus has no plain failure; "cancel" parses to
// Cancel and ends here as Canceled.
SignInStatus StatusFor(SignInOutcome outcome) {
    switch (outcome) {
        case SignInOutcome::Ok: return SignInStatus::Success;
        case SignInOutcome::Fail: return SignInStatus::InternalError;
        case SignInOutcome::Cancel: return SignInStatus::Canceled;
    }
    return SignInStatus::InternalError;
}

}  // namespace services
