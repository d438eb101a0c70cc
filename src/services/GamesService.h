#pragma once
// The phone platform's games service as the game sees it: activation, silent
// and interactive sign-in, and the saved-game client of the signed-in player.
// Every answer arrives as a callback on the main thread in a later frame.

#include <functional>
#include <string_view>

namespace services {

class ISavedGameClient;

enum class SignInStatus { Success, InternalError, Canceled };
const char* SignInStatusName(SignInStatus status);

// How the offline stand-in answers sign-in requests (--signin=ok|fail|cancel).
enum class SignInOutcome { Ok, Fail, Cancel };
// False for any other text; out is then left alone.
bool ParseSignInOutcome(std::string_view text, SignInOutcome& out);
SignInStatus StatusFor(SignInOutcome outcome);

class IGamesService {
public:
    using SignInCallback = std::function<void(SignInStatus)>;

    virtual ~IGamesService() = default;
    // Makes this the platform's games service for the run. May throw.
    virtual void Activate() = 0;
    // May throw; when it returns, the callback will be called once later.
    virtual void Authenticate(SignInCallback callback) = 0;
    virtual void ManuallyAuthenticate(SignInCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // None until activated and signed in.
    virtual ISavedGameClient* SavedGame() = 0;
};

}  // namespace services
