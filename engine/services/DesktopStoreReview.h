#pragma once
// The desktop stand-in of the store review service and the store page.
//
// Review: a flow request is granted at once; launching it shows a small in-game dialog ("Enjoying the
// game?" with "Rate" and "Later") on a canvas of its own above every other; either button, or the dialog
// being destroyed with its scene, closes it and ends the flow without an error. A launch with a token that
// was never granted, or that was used already, fails as the real service would.
//
// Store page: the address is the configured prefix followed by the application id, percent-encoded, so the
// id can never add parts to the address. Opening it is off by default and then only logged
// ("Open store page: <address>"). When on, the desktop's URL opener is started with an argument vector
// {opener, address} through posix_spawnp, never through a shell; the child is reaped by a waiting thread.
#include "engine/services/StoreReview.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::Services {

struct DesktopStoreReviewOptions {
    /// The store page address up to the application id, e.g. "https://store.example/app?id=".
    std::string StorePageAddress;
    /// Whether OpenStorePage starts the URL opener; otherwise it only logs the address.
    bool OpenStorePages = false;
    /// The program that opens an address, looked up on PATH.
    std::string UrlOpener = "xdg-open";
};

/// Starts `program` with `arguments` (arguments[0] is the program's name); 0 or an errno value.
using SpawnFunction = std::function<int(const std::string& program, const std::vector<std::string>& arguments)>;

/// posix_spawnp with the process's environment; a thread reaps the child.
int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments);

/// Whether `address` starts with a URL scheme ("https:", "market:"), so no program reads it as an option or a file.
bool HasUrlScheme(const std::string& address);

/// `text` with every byte outside A-Z a-z 0-9 - . _ ~ written as %XX.
std::string PercentEncode(const std::string& text);

class DesktopStoreReview final : public IStoreReview {
public:
    explicit DesktopStoreReview(DesktopStoreReviewOptions options, SpawnFunction spawn = SpawnDetached);

    std::shared_ptr<IReviewClient> CreateReviewClient() override;
    void OpenStorePage(const std::string& appId) override;

    /// The address OpenStorePage opens for `appId`.
    std::string StorePageAddress(const std::string& appId) const;

    /// The dialog's object while one is open (tests press its buttons by name: "Rate", "Later").
    static GameObject* OpenDialog();

private:
    DesktopStoreReviewOptions _options;
    SpawnFunction _spawn;
};

} // namespace Engine::Services
