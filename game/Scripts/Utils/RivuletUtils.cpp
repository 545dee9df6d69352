#include "Scripts/Utils/RivuletUtils.h"

namespace Utils {

void RivuletUtils::CancelWait(PendingWait& wait) {
    wait.Subscription.Dispose();
    wait.CancelTask();
}

} // namespace Utils
