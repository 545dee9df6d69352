/*
 * Binds the review settings to their content fields and checks the values. The checks in Check do
 * not depend on each other, and OpenStorePage has none because both of its values are valid.
 */
#include "Scripts/Settings/StoreReviewSettings.h"

#include "engine/scene/FieldTraits.h"
#include "engine/services/DesktopStoreReview.h"

namespace Settings {

void StoreReviewSettings::Reflect(Engine::TypeBuilder<StoreReviewSettings>& b) {
    b.Field("ReviewDelaySeconds", &StoreReviewSettings::_reviewDelaySeconds)
        .Field("AppId", &StoreReviewSettings::_appId)
        .Field("StorePageAddress", &StoreReviewSettings::_storePageAddress)
        .Field("OpenStorePage", &StoreReviewSettings::_openStorePage)
        .Field("UrlOpener", &StoreReviewSettings::_urlOpener);
}

} // namespace Settings

namespace Settings {

void StoreReviewSettings::Check(const StoreReviewSettings& settings, Engine::ILoadContext& ctx) {
    // A delay of 0 is accepted and means no waiting time.
    if (settings._reviewDelaySeconds < 0) Engine::FieldError(ctx, "ReviewDelaySeconds", "must not be negative");
    if (settings._appId.empty()) Engine::FieldError(ctx, "AppId", "is empty");
    if (!Engine::Services::HasUrlScheme(settings._storePageAddress))
        Engine::FieldError(ctx, "StorePageAddress", "\"" + settings._storePageAddress + "\" has no URL scheme");
    // The opener is required even while OpenStorePage is false, so switching that on needs no
    // other change.
    if (settings._urlOpener.empty()) Engine::FieldError(ctx, "UrlOpener", "is empty");
}

} // namespace Settings
