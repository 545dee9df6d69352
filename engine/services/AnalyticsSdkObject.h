#pragma once
// The analytics SDK's scene object: a component that owns the desktop SDK, so content can place it in a
// template and the installer that makes the object hands the SDK to the game. The events go to
// `FileName` in the user's data directory.
#include "engine/scene/Component.h"
#include "engine/services/JsonlAnalyticsSdk.h"

#include <memory>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::Services {

class AnalyticsSdkObject final : public Component {
public:
    /// The SDK, made on first use with the file named by the content.
    std::shared_ptr<IAnalyticsSdk> Sdk();
    static void Reflect(TypeBuilder<AnalyticsSdkObject>& b);

private:
    std::string _fileName = JsonlAnalyticsSdk::FILE_NAME;
    std::shared_ptr<JsonlAnalyticsSdk> _sdk;
};

} // namespace Engine::Services
