/*
 * Creates the JSONL analytics SDK on the first Sdk() call and returns the same one afterwards, so
 * FileName has no effect after that call.
 */
#include "engine/services/AnalyticsSdkObject.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Engine::Services {

std::shared_ptr<IAnalyticsSdk> AnalyticsSdkObject::Sdk() {
    if (!_sdk) _sdk = std::make_shared<JsonlAnalyticsSdk>(JsonlAnalyticsSdk::PathInDataDirectory(_fileName));
    return _sdk;
}

void AnalyticsSdkObject::Reflect(TypeBuilder<AnalyticsSdkObject>& b) {
    b.Field("FileName", &AnalyticsSdkObject::_fileName);
}

} // namespace Engine::Services
