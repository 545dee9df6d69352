#include "Scripts/Settings/StoreReviewSettings.h"

#include "engine/scene/FieldTraits.h"

namespace Settings {

void StoreReviewSettings::Reflect(Engine::TypeBuilder<StoreReviewSettings>& b) {
    b.Field("ReviewDelaySeconds", &StoreReviewSettings::_reviewDelaySeconds)
        .Field("AppId", &StoreReviewSettings::_appId)
        .Field("StorePageAddress", &StoreReviewSettings::_storePageAddress)
        .Field("OpenStorePage", &StoreReviewSettings::_openStorePage)
        .Field("UrlOpener", &StoreReviewSettings::_urlOpener);
}

} // namespace Settings
