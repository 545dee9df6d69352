/*
 * Runs a review flow through an in-game dialog and opens store pages by starting another program.
 * RequestReviewFlow hands out a token, and LaunchReviewFlow uses it up and builds the dialog. The
 * ReviewOperation returned to the caller is shared with the ReviewDialog component, whose answer
 * or destruction completes it. The store page path is separate: the address is built, checked for
 * a scheme and passed to the spawn function given to the constructor.
 */
#include "engine/services/DesktopStoreReview.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

// POSIX leaves the declaration of environ to the program; it is passed on so the child gets this
// process's environment.
extern char** environ;

namespace Engine::Services {
namespace {

constexpr int DIALOG_SORTING_ORDER = 30000;
constexpr const char* DIALOG_NAME = "ReviewDialog";

/// Ends its flow when the dialog goes away without an answer (its scene unloaded).
class ReviewDialog final : public Component {
public:
    explicit ReviewDialog(std::shared_ptr<ReviewOperation> operation) : _operation(std::move(operation)) {}
    void Answer(const char* answer) {
        Log::Info(std::string("Review dialog: ") + answer);
        _operation->Complete();
        SceneManager::Destroy(&GetGameObject());
    }
    // Also runs after Answer has destroyed the object, so Complete has to accept being called
    // twice.
    void OnDestroy() override { _operation->Complete(); }

private:
    std::shared_ptr<ReviewOperation> _operation;
};

GameObject* Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetParent(&parent.GetTransform(), false);
    go->AddComponent<UI::RectTransform>()->SetFixed(anchor, position, size);
    return go;
}

void AddText(GameObject& parent, const std::string& text, float fontSize) {
    GameObject* go = GameObject::Create("Text");
    go->GetTransform().SetParent(&parent.GetTransform(), false);
    go->AddComponent<UI::RectTransform>()->SetStretch();
    auto* label = go->AddComponent<UI::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it leaves pointer hits to the image beneath it.
    label->SetRaycastTarget(false);
}

void AddButton(GameObject& panel, ReviewDialog& dialog, const char* name, float x) {
    GameObject* go = Child(panel, name, {0.5f, 0.0f}, {x, 40.0f}, {220.0f, 70.0f});
    auto* image = go->AddComponent<UI::Image>();
    image->SetColor({0.25f, 0.45f, 0.85f, 1.0f});
    auto* button = go->AddComponent<UI::Button>();
    button->SetTargetGraphic(image);
    // A click that comes after the dialog has gone finds a null handle and does nothing. The
    // listener keeps name as a bare pointer, so it must outlive the button; the callers pass
    // string literals.
    Handle<ReviewDialog> owner(&dialog);
    button->OnClick().AddListener([owner, name] {
        if (ReviewDialog* d = owner.Get()) d->Answer(name);
    });
    AddText(*go, name, 30.0f);
}

void ShowDialog(std::shared_ptr<ReviewOperation> operation) {
    GameObject* root = GameObject::Create(DIALOG_NAME);
    root->AddComponent<UI::RectTransform>();
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetScaleMode(UI::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetSortingOrder(DIALOG_SORTING_ORDER);
    auto* dialog = root->AddComponent<ReviewDialog>(std::move(operation));
    // A full-screen shade takes every pointer while the dialog is open.
    GameObject* shade = Child(*root, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Replaces the zero size given to Child with the full area of the root.
    shade->GetComponent<UI::RectTransform>()->SetStretch();
    shade->AddComponent<UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    GameObject* panel = Child(*root, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 300.0f});
    panel->AddComponent<UI::Image>()->SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    GameObject* title = Child(*panel, "Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 120.0f});
    AddText(*title, "Enjoying the game?", 40.0f);
    // The positions are 260 apart and each button is 220 wide, which leaves a gap of 40 between
    // them.
    AddButton(*panel, *dialog, "Rate", -130.0f);
    AddButton(*panel, *dialog, "Later", 130.0f);
}

class DesktopReviewClient final : public IReviewClient {
public:
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override {
        auto request = std::make_shared<ReviewFlowRequest>();
        // Ids start at 1, and a new request replaces the token granted before it: after two
        // requests, token 2 can be launched and token 1 fails.
        _granted = ReviewToken{++_lastId};
        request->Grant(_granted);
        return request;
    }

    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewToken& token) override {
        auto launch = std::make_shared<ReviewOperation>();
        // Id 0 is refused on its own, so an empty token cannot pass by matching _granted after it
        // has been reset.
        if (token.Id == 0 || !(token == _granted)) {
            launch->Fail("the review token is not valid");
            return launch;
        }
        // Reset before the dialog opens, which makes the token good for one launch.
        _granted = {};
        ShowDialog(launch);
        return launch;
    }

private:
    std::uint64_t _lastId = 0;
    ReviewToken _granted;
};

} // namespace

int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // argv points into the strings of arguments, which stay alive through the spawn call. The
    // const_cast only satisfies the signature, and the null pointer added below marks the end of
    // the list.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno. Zero means that the child was started and
    // says nothing about how it ended.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) return error;
    // Someone has to wait for the child or it stays behind as a zombie; a detached thread does so
    // without blocking the caller.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

bool HasUrlScheme(const std::string& address) {
    auto colon = address.find(':');
    // The search for the colon comes first, so an empty string is rejected before address[0] is
    // read. The letter rule turns away text such as -x:y.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(address[i]);
        // A slash before the colon fails here, so a path like a/b:c does not count as having a
        // scheme.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string PercentEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shift below within 0 to 15 and give std::isalnum a valid argument. A
    // space, 0x20, becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

DesktopStoreReview::DesktopStoreReview(DesktopStoreReviewOptions options, SpawnFunction spawn)
    : _options(std::move(options)), _spawn(std::move(spawn)) {}

std::shared_ptr<IReviewClient> DesktopStoreReview::CreateReviewClient() {
    return std::make_shared<DesktopReviewClient>();
}

std::string DesktopStoreReview::StorePageAddress(const std::string& appId) const {
    // The prefix goes in as configured and only the id is encoded, so an & in the id becomes %26.
    return _options.StorePageAddress + PercentEncode(appId);
}

void DesktopStoreReview::OpenStorePage(const std::string& appId) {
    std::string address = StorePageAddress(appId);
    if (!_options.OpenStorePages) {
        Log::Info("Open store page: " + address);
        return;
    }
    // An empty prefix always ends here, since PercentEncode turns any colon in the id into %3A.
    if (!HasUrlScheme(address)) {
        Log::Error("Store page address has no scheme; not opened: " + address);
        return;
    }
    if (int error = _spawn(_options.UrlOpener, {_options.UrlOpener, address}); error != 0)
        Log::Error("Cannot start " + _options.UrlOpener + " for the store page: " + std::strerror(error));
}

GameObject* DesktopStoreReview::OpenDialog() {
    for (GameObject* go : SceneManager::AllObjects())
        if (go->Name() == DIALOG_NAME && go->GetComponent<ReviewDialog>()) return go;
    return nullptr;
}

} // namespace Engine::Services
