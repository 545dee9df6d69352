#pragma once
// The ad messages: empty records, one broker each in the project scope.

namespace Adv {

/// An ad started; the game pauses.
struct MessageShowAd {};

/// An ad closed; the ad pause ends.
struct MessageHideAd {};

/// The test-mode provider's signal that its ad window is ready.
struct MessageShowAdReady {};

} // namespace Adv
