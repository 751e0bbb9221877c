/*
 * Keeps the application's games service in a module that drives it: answers are delivered as each
 * frame begins, and the service is shut down at quit. Current falls back to installing the null
 * service, and Install creates the module when it is missing.
 */
#include "platform/device/games/GamesService.h"

#include "platform/core/Application.h"
#include "platform/device/games/NullGamesService.h"
#include "platform/device/games/ServiceScreens.h"

namespace platform {

namespace {

// Answers the application's games service at the start of each frame and stops it at quit.
class GamesServiceModule : public ApplicationModule {
public:
    std::unique_ptr<GamesService> service;

    void BeginFrame() override {
        ServiceScreens::HandleBackKey();
        if (service) service->DeliverAnswers();
    }
    void Quit() override {
        if (service) service->Shutdown();
    }
};

}  // namespace

const char* SignInStatusName(SignInStatusEnum status) {
    switch (status) {
        case SignInStatusEnum::Success:
            return "Success";
        case SignInStatusEnum::InternalError:
            return "InternalError";
        case SignInStatusEnum::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "InternalError";
}

GamesService& GamesService::Current() {
    Application& app = Application::Current();
    if (auto* module = app.Module<GamesServiceModule>(); module && module->service) return *module->service;
    return Install(app, std::make_unique<NullGamesService>());
}

GamesService& GamesService::Install(Application& app, std::unique_ptr<GamesService> service) {
    auto* module = app.Module<GamesServiceModule>();
    if (!module) module = &app.InstallModule<GamesServiceModule>();
    // The old service stops before it is replaced, so callbacks run by its Shutdown still find it
    // through Current. References to it dangle after the next line.
    if (module->service) module->service->Shutdown();
    module->service = std::move(service);
    // The new service must not be null, as it is dereferenced here.
    return *module->service;
}

bool GamesService::IsValidSlotName(std::string_view name) {
    // A dot is refused only in front: "save.1" passes, ".save" does not.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '~' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace platform
