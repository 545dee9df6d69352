#pragma once
// The ad pause: from MessageShowAd to MessageHideAd the ad part of the pause switch is set, which stops
// game time and the audio listener (per-frame entry points go on with a zero frame time). The
// background part is left as the pause switch has it.
#include "Scripts/Adv/AdvMessages.h"
#include "Scripts/Core/Pause/PauseService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"

#include <memory>
#include <vector>

namespace Adv {

/// Marks the ad pause service.
class IAdvPauseService {
public:
    virtual ~IAdvPauseService() = default;
};

class AdvPauseService final
    : public Engine::Di::Implements<IAdvPauseService, Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    AdvPauseService(std::shared_ptr<Core::Pause::IPauseService> pauseService,
                    std::shared_ptr<Engine::Msg::ISubscriber<MessageShowAd>> showAdSubscriber,
                    std::shared_ptr<Engine::Msg::ISubscriber<MessageHideAd>> hideAdSubscriber);

    /// Starts following the ad messages.
    void Start() override;
    void Dispose() override;

private:
    void SetAdvPause(bool paused);

    std::shared_ptr<Core::Pause::IPauseService> _pauseService;
    std::shared_ptr<Engine::Msg::ISubscriber<MessageShowAd>> _showAdSubscriber;
    std::shared_ptr<Engine::Msg::ISubscriber<MessageHideAd>> _hideAdSubscriber;
    Core::Pause::PauseArgs _args;
    std::vector<Engine::Msg::Subscription> _disposables;
};

} // namespace Adv
