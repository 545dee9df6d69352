/*
 * Simulates interstitial and rewarded ads with an overlay in the scene and a worker thread for the
 * listeners. Show uses up a loaded ad, opens the overlay and queues the shown callback; the
 * overlay's Update or its close button then runs End, which leads to State::Ended, the closing
 * callbacks and, with AutoCache, the next Load. The loaded bits and the scene objects are touched
 * without a lock, so the public methods belong on the thread that updates the scene. The listener
 * pointers are shared with the worker under listenerMutex.
 */
#include "engine/services/DesktopAdsSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine::Services {

namespace {

/// Above every canvas of the game.
constexpr int OVERLAY_SORTING_ORDER = 30000;

/// Makes the listener callbacks, in posting order, on a thread of its own.
class CallbackThread {
public:
    // _thread is declared last so that the mutex, the conditions and the flags exist before Run
    // starts to use them.
    CallbackThread() : _thread([this] { Run(); }) {}
    ~CallbackThread() {
        {
            std::lock_guard lock(_mutex);
            // Setting the flag under the mutex keeps the worker from missing it between testing
            // its wait condition and going to sleep. A call in progress is finished before join
            // returns, while calls still queued are discarded.
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> call) {
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(call));
        }
        _wake.notify_all();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough, because Run takes a call out of the queue before making
        // it; _running covers that last call.
        _idle.wait(lock, [this] { return _queue.empty() && !_running; });
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            auto call = std::move(_queue.front());
            _queue.pop_front();
            _running = true;
            // The lock is released during the call, so Post does not have to wait for a slow
            // callback and can be used from inside one.
            lock.unlock();
            try {
                call();
            } catch (const std::exception& e) {
                // Logged here because an exception that left the thread function would terminate
                // the program.
                Log::Error(std::string("Ads callback failed: ") + e.what());
            }
            lock.lock();
            _running = false;
            if (_queue.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    bool _running = false;
    bool _stopping = false;
    std::thread _thread;
};

/// The overlay's clock: counts the ad down in real time and ends it when the count reaches zero.
class AdOverlay final : public Component {
public:
    AdOverlay(float seconds, UI::Label* countdown, std::function<void(bool finished)> onEnd)
        : _remaining(seconds), _countdown(countdown), _onEnd(std::move(onEnd)) {
        ShowRemaining();
    }
    void Update() override {
        if (!_onEnd) return;
        _remaining -= Time::UnscaledDeltaTime();
        ShowRemaining();
        if (_remaining <= 0) End(true);
    }
    /// Ends the ad: `finished` when it ran to the end. Later calls do nothing.
    void End(bool finished) {
        if (!_onEnd) return;
        // The callback is moved out and cleared before anything else runs, so the countdown and a
        // click cannot both report the same ad. The local copy also keeps it callable whatever
        // Destroy does to this component.
        auto onEnd = std::move(_onEnd);
        _onEnd = nullptr;
        SceneManager::Destroy(&GetGameObject());
        onEnd(finished);
    }
    /// Forgets the SDK, which is going away.
    void Detach() { _onEnd = nullptr; }
    std::string CountdownText() const { return _countdown->Text(); }

private:
    void ShowRemaining() {
        // Rounds up, so a second stays on the label until it has fully passed: 4.2 left shows 5,
        // 0.3 shows 1, and a last step to -0.01 is clamped and shows 0.
        _countdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, _remaining)))));
    }

    float _remaining;
    UI::Label* _countdown;
    std::function<void(bool)> _onEnd;
};

// Makes a child object with a centred pivot. When both anchors are the same point, size is the
// rect's own size; when they span the parent, size is added to that span, which is why the
// backdrop passes zero to fill it. The new object comes back through made, which must not be null.
UI::RectTransform* AddRect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 position, Vector2 size, GameObject** made) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetParent(&parent.GetTransform(), false);
    auto* rect = go->AddComponent<UI::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    *made = go;
    return rect;
}

UI::Label* AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                    Vector2 position, float fontSize) {
    GameObject* go = nullptr;
    AddRect(parent, name, anchor, anchor, position, {900, fontSize * 1.5f}, &go);
    auto* label = go->AddComponent<UI::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    return label;
}

// AdType values serve as bits of the Initialize mask and of State::loaded, so each loadable type
// needs a bit of its own.
int Bit(AdType type) { return static_cast<int>(type); }

} // namespace

struct DesktopAdsSdk::State {
    DesktopAdsSettings settings;
    bool testing = false;
    AdsLogLevel logLevel = AdsLogLevel::None;
    int loaded = 0;
    std::mutex listenerMutex;
    IRewardedVideoAdListener* rewarded = nullptr;
    IInterstitialAdListener* interstitial = nullptr;
    // Handles instead of pointers, so an object that has been destroyed reads as null.
    Handle<AdOverlay> overlay;
    Handle<GameObject> closeButton;
    std::unique_ptr<CallbackThread> callbacks = std::make_unique<CallbackThread>();

    /// Makes a callback of the rewarded listener on the worker; the listener is looked up when the
    /// call is made and held under the lock through it, so one removed meanwhile is not called.
    void Rewarded(std::function<void(IRewardedVideoAdListener&)> call) {
        // Capturing the bare this is enough because ~DesktopAdsSdk joins the worker while the
        // state still exists.
        callbacks->Post([this, call = std::move(call)] {
            std::lock_guard lock(listenerMutex);
            if (rewarded) call(*rewarded);
        });
    }
    void Interstitial(std::function<void(IInterstitialAdListener&)> call) {
        callbacks->Post([this, call = std::move(call)] {
            std::lock_guard lock(listenerMutex);
            if (interstitial) call(*interstitial);
        });
    }

    void Load(AdType type) {
        // Other ad types are ignored: they get no callback and set no loaded bit.
        if (type != AdType::Interstitial && type != AdType::RewardedVideo) return;
        const bool fill = settings.Fill;
        if (fill) loaded |= Bit(type);
        if (type == AdType::RewardedVideo)
            Rewarded([fill](auto& l) { fill ? l.OnRewardedVideoLoaded(false) : l.OnRewardedVideoFailedToLoad(); });
        else Interstitial([fill](auto& l) { fill ? l.OnInterstitialLoaded(false) : l.OnInterstitialFailedToLoad(); });
    }

    void Ended(AdType type, bool finished) {
        // Clearing the handles here makes IsShowing false at once, whenever Destroy actually
        // removes the objects.
        closeButton = nullptr;
        overlay = nullptr;
        if (type == AdType::RewardedVideo) {
            // A rewarded ad that runs out queues finished, then closed(true), then the load result
            // of the re-cache. One closed early queues closed(false) without finished.
            if (finished) Rewarded([](auto& l) { l.OnRewardedVideoFinished(1, "default"); });
            Rewarded([finished](auto& l) { l.OnRewardedVideoClosed(finished); });
        } else {
            Interstitial([](auto& l) { l.OnInterstitialClosed(); });
        }
        if (settings.AutoCache) Load(type);
    }

    void OpenOverlay(AdType type, const std::shared_ptr<State>& self) {
        GameObject* root = GameObject::Create("AdOverlay");
        root->AddComponent<UI::RectTransform>()->SetStretch();
        auto* canvas = root->AddComponent<UI::Canvas>();
        canvas->SetSortingOrder(OVERLAY_SORTING_ORDER);
        // The backdrop takes every pointer event, so nothing under the ad can be touched.
        GameObject* backdrop = nullptr;
        AddRect(*root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &backdrop);
        backdrop->AddComponent<UI::Image>()->SetColor({0.05f, 0.05f, 0.08f, 1});
        AddLabel(*root, "Title", "Advertisement", {0.5f, 0.6f}, {0, 0}, 72);
        auto* countdown = AddLabel(*root, "Countdown", "", {0.5f, 0.45f}, {0, 0}, 56);
        GameObject* close = nullptr;
        // The centre lies 70 in from the (1, 1) corner and the side is 100, so the button keeps 20
        // units clear of both edges.
        AddRect(*root, "CloseButton", {1, 1}, {1, 1}, {-70, -70}, {100, 100}, &close);
        close->AddComponent<UI::Image>()->SetColor({0.8f, 0.8f, 0.8f, 1});
        auto* button = close->AddComponent<UI::Button>();
        AddLabel(*close, "Label", "X", {0.5f, 0.5f}, {0, 0}, 56)->SetColor({0, 0, 0, 1});
        // Held weakly so that the overlay's callback does not keep the state alive after the SDK
        // is gone.
        std::weak_ptr<State> weak = self;
        auto* clock = root->AddComponent<AdOverlay>(settings.AdSeconds, countdown, [weak, type](bool finished) {
            if (auto state = weak.lock()) state->Ended(type, finished);
        });
        Handle<AdOverlay> clockHandle(clock);
        button->OnClick().AddListener([clockHandle] {
            if (auto* c = clockHandle.Get()) c->End(false);
        });
        // Keeps the ad through a scene change, so its countdown can still reach End and the closed
        // callback is not lost.
        SceneManager::DontDestroyOnLoad(*root);
        overlay = clock;
        closeButton = close;
    }
};

DesktopAdsSdk::DesktopAdsSdk(DesktopAdsSettings settings) : _state(std::make_shared<State>()) {
    _state->settings = settings;
}

DesktopAdsSdk::~DesktopAdsSdk() {
    if (auto* overlay = _state->overlay.Get()) {
        // Detach comes before Destroy so that End can no longer reach Ended and queue callbacks or
        // load another ad during the teardown.
        overlay->Detach();
        SceneManager::Destroy(&overlay->GetGameObject());
    }
    // Waits for a callback in progress; after this no listener is called. The SDK must therefore
    // not be destroyed from one of its own callbacks, as the worker cannot join itself.
    _state->callbacks.reset();
}

void DesktopAdsSdk::SetTesting(bool testing) { _state->testing = testing; }
bool DesktopAdsSdk::Testing() const { return _state->testing; }
void DesktopAdsSdk::SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) {
    // The worker holds this mutex through a rewarded or interstitial callback, so the setter waits
    // for one in progress, and once it returns the old listener gets no more rewarded callbacks.
    // For the same reason it must not be called from inside such a callback.
    std::lock_guard lock(_state->listenerMutex);
    _state->rewarded = listener;
}
void DesktopAdsSdk::SetInterstitialCallbacks(IInterstitialAdListener* listener) {
    std::lock_guard lock(_state->listenerMutex);
    _state->interstitial = listener;
}
void DesktopAdsSdk::SetLogLevel(AdsLogLevel level) { _state->logLevel = level; }

void DesktopAdsSdk::Initialize(const std::string& appKey, int adTypes, IAdsInitializationListener* listener) {
    std::vector<std::string> errors;
    // An empty key is only reported to the listener; the requested types are loaded all the same.
    if (appKey.empty()) errors.emplace_back("No app key given");
    for (AdType type : {AdType::Interstitial, AdType::RewardedVideo})
        if (adTypes & Bit(type)) _state->Load(type);
    // Queued after the load results, so those arrive before OnInitializationFinished. This
    // listener is not looked up again under the mutex: it must stay alive until it has been called
    // or the SDK is destroyed.
    if (listener) _state->callbacks->Post([listener, errors] { listener->OnInitializationFinished(errors); });
}

bool DesktopAdsSdk::IsLoaded(AdType type) const { return (_state->loaded & Bit(type)) != 0; }
bool DesktopAdsSdk::CanShow(AdType type) const { return IsLoaded(type) && !IsShowing(); }
bool DesktopAdsSdk::CanShow(AdType type, const std::string&) const { return CanShow(type); }
bool DesktopAdsSdk::IsAutoCacheEnabled(AdType) const { return _state->settings.AutoCache; }
void DesktopAdsSdk::Cache(AdType type) { _state->Load(type); }

bool DesktopAdsSdk::Show(AdType type) {
    if (!CanShow(type)) return false;
    // Uses up the loaded ad. With AutoCache off, CanShow stays false after the ad closes until
    // another load is asked for.
    _state->loaded &= ~Bit(type);
    _state->OpenOverlay(type, _state);
    if (type == AdType::RewardedVideo) _state->Rewarded([](auto& l) { l.OnRewardedVideoShown(); });
    else _state->Interstitial([](auto& l) { l.OnInterstitialShown(); });
    return true;
}

bool DesktopAdsSdk::IsShowing() const { return static_cast<bool>(_state->overlay); }
GameObject* DesktopAdsSdk::CloseButton() const { return _state->closeButton.Get(); }
std::string DesktopAdsSdk::CountdownText() const {
    auto* overlay = _state->overlay.Get();
    return overlay ? overlay->CountdownText() : std::string();
}
void DesktopAdsSdk::WaitForCallbacks() const { _state->callbacks->WaitUntilIdle(); }

} // namespace Engine::Services
