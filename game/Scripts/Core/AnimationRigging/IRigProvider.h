#pragma once
// Named rigs of a body or item: "aim" (a body's arm aim), "firstGrip" and "secondGrip" (an item's
// hand grips); others are free content.
#include "Scripts/Core/AnimationRigging/RigElementController.h"

#include <map>
#include <memory>
#include <string>

namespace Core::AnimationRigging {

class IRigProvider {
public:
    virtual ~IRigProvider() = default;
    virtual const std::map<std::string, std::shared_ptr<RigElementController>>& Rigs() const = 0;
};

} // namespace Core::AnimationRigging
