// Scenario-runner commands that set up the device: network reachability, the advertising
// stand-in's fill and outcome of the next shown advertisement, and the advert card a player at a
// window sees (`adcard on`: adverts stay up for their watch time behind the card, as on the desktop).
#include "app/sim/SimRunner.h"
#include "platform/Engine.h"
#include "platform/device/Device.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceSettings.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;

// Registers its commands and state field while static initialisation runs; the work happens later,
// when a script calls one of the lambdas. The advert commands all go through Ads, which returns
// the engine's AdService and adds one if there is none yet. They can therefore run in any order
// and still act on the same module. Nothing is remembered here: settings live in the engine's
// modules and in Device.
platform::AdService& Ads(SimSession& s) {
    auto* ads = s.engine().GetModule<platform::AdService>();
    if (!ads) ads = s.engine().AddModule(std::make_unique<platform::AdService>());
    return *ads;
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("network", [](SimSession&, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return SimSession::Fail("usage: network on|off");
        platform::Device::SetNetworkReachable(args[0] == "on");
        return SimSession::Ok({{"network", args[0]}});
    });
    SimSession::RegisterCommand("ads", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() == 1 && (args[0] == "ready" || args[0] == "none")) {
            Ads(s).SetFill(args[0] == "ready");
            return SimSession::Ok({{"fill", args[0] == "ready"}});
        }
        if (args.size() == 2 && args[0] == "next") {
            // Left unset on purpose: each branch below either assigns it or returns, so
            // SetNextShowOutcome never gets an indeterminate value.
            platform::AdShowOutcome o;
            if (args[1] == "reward") o = platform::AdShowOutcome::Reward;
            else if (args[1] == "close") o = platform::AdShowOutcome::Close;
            else if (args[1] == "fail") o = platform::AdShowOutcome::Fail;
            else return SimSession::Fail("usage: ads next reward|close|fail");
            Ads(s).SetNextShowOutcome(o);
            return SimSession::Ok({{"next", args[1]}});
        }
        // Also catches `ads next` with no outcome, since the branch above needs exactly two words.
        return SimSession::Fail("usage: ads ready|none | ads next reward|close|fail");
    });
    SimSession::RegisterCommand("adcard", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || args[0] != "on") return SimSession::Fail("usage: adcard on");
        Ads(s).Configure(platform::AdServiceSettings::Desktop());
        // Settings are applied on every call, but the card module is added only once, so repeating
        // `adcard on` does not stack a second one.
        if (!s.engine().GetModule<platform::AdPlaceholder>()) s.engine().AddModule(std::make_unique<platform::AdPlaceholder>());
        return SimSession::Ok({{"adcard", true}});
    });
    SimSession::RegisterStateProvider("network", [](SimSession&, json& state) {
        // Read back from Device, not from the last command; any kind of connection other than
        // NotReachable counts as true.
        state["network"] = platform::Device::internetReachability() != platform::NetworkReachability::NotReachable;
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
