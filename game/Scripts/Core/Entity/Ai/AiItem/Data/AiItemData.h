#pragma once
// The settings every AI item shares, read by the item and by the behaviour tree's item tasks.
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <string>

namespace Core::Entity::Ai::AiItem::Data {

class IAiItemData {
public:
    virtual ~IAiItemData() = default;
    /// Distance the item is best used from.
    virtual float AttackRange() const = 0;
    virtual void SetAttackRange(float value) = 0;
    /// The item ends its uses itself; the tree does not end them by time.
    virtual bool SelfEnd() const = 0;
    /// Seconds after a use before the item scores fully again.
    virtual float Cooldown() const = 0;
    virtual void SetCooldown(float value) = 0;
    virtual float ConstPriority() const = 0;
    virtual void SetConstPriority(float value) = 0;
    /// Seconds the tree lets one use run.
    virtual float UseItemDuration() const = 0;
    /// Not read.
    virtual float Damage() const = 0;
    /// Aim with the rig RigName while using.
    virtual bool UseRig() const = 0;
    virtual const std::string& RigName() const = 0;
};

/// The eight shared values as content fields.
class AiItemDataAsset : public Engine::Asset, public IAiItemData {
public:
    float AttackRange() const override { return _attackRange; }
    void SetAttackRange(float value) override { _attackRange = value; }
    bool SelfEnd() const override { return _selfEnd; }
    float Cooldown() const override { return _cooldown; }
    void SetCooldown(float value) override { _cooldown = value; }
    float ConstPriority() const override { return _constPriority; }
    void SetConstPriority(float value) override { _constPriority = value; }
    float UseItemDuration() const override { return _useItemDuration; }
    float Damage() const override { return _damage; }
    bool UseRig() const override { return _useRig; }
    const std::string& RigName() const override { return _rigName; }

    static void Reflect(Engine::TypeBuilder<AiItemDataAsset>& b);

    float _attackRange = 0;
    bool _selfEnd = false;
    float _cooldown = 0;
    float _constPriority = 0;
    float _useItemDuration = 0;
    float _damage = 0;
    bool _useRig = false;
    std::string _rigName;
};

} // namespace Core::Entity::Ai::AiItem::Data
