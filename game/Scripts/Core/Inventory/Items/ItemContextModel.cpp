// The model side of a held item: which model each view shows, where it sits, the hand grips and the
// first-person animation sequencer.
//
// - Third person shows the instance of _itemModel on the holding body's bone _itemBone (only when CanTPV);
//   first person shows the instance of _fpvModel when _separateFpvModel, else the same instance, in a
//   hand of the first-person hands (PlaceInHand, PlaceInLeft) or on the camera's item holder (only when
//   CanFPV). A view with no model shows nothing and binds no grips.
// - Grips: each bind moves a rig's target onto a grip point of the shown model every late frame; the
//   targets are those of the view's rigs (body in third person, first-person hands otherwise), but the
//   rigs switched on and off are always the body's. A third-person bind's PosOffset is 0.1 up (subtracted
//   from the grip point), a first-person one's zero. A rig the provider lacks is left alone. The model's
//   bone (_itemBone) must not lie in a gripping arm, or the grip would chase its own hand; bodies grip
//   with the right arm ("firstGrip") and the left ("secondGrip"), so a gripped model sits on Chest.
// - The model instances live outside the item (on the body's bone, or at the scene's root) and are
//   destroyed with it.
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"
#include "Scripts/Core/CameraSystem/FirstPersonHands.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Inventory::Items {

using Entity::Characters::CharacterContext;

namespace {

const char* FIRST_GRIP = "firstGrip";
const char* SECOND_GRIP = "secondGrip";
/// How far below a grip point the body's hand target sits in third person.
const Engine::Vector3 TPV_GRIP_OFFSET{0, 0.1f, 0};
/// Turns a grip point's forward into the hand's grip direction.
const float GRIP_TURN_DEGREES = 90;

/// An inactive copy of the model's object under `parent`; the copy's own model component.
ItemModel* SpawnInactive(const ItemModel& model, Engine::Transform* parent) {
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(model.GetGameObject(), parent,
                                                                 [](Engine::GameObject& go) { go.SetActive(false); });
    return copy ? copy->GetComponent<ItemModel>() : nullptr;
}

void Place(ItemModel& model, Engine::Transform* parent, const Engine::Vector3& position, const Engine::Vector3& euler,
           const Engine::Vector3& scale) {
    model.GetGameObject().SetActive(true);
    Engine::Transform& t = model.GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(position);
    t.SetLocalRotation(Engine::Math::Euler(euler));
    t.SetLocalScale(scale);
}

} // namespace

// ---- settings ---------------------------------------------------------------------------------------------

void ItemContext::CopyModelSettings(const ItemContext& other) {
    _gripType = other._gripType;
    _itemModel = other._itemModel;
    _itemBone = other._itemBone;
    _modelOffset = other._modelOffset;
    _modelRotation = other._modelRotation;
    _separateFpvModel = other._separateFpvModel;
    _fpvModel = other._fpvModel;
    _fpvModelOffset = other._fpvModelOffset;
    _fpvModelRotation = other._fpvModelRotation;
    _fpvModelScale = other._fpvModelScale;
    _fpvHandPos = other._fpvHandPos;
    _fpvHandScale = other._fpvHandScale;
    _animationBehaviour = other._animationBehaviour;
}

void ItemContext::ReflectModelFields(Engine::TypeBuilder<ItemContext>& b) {
    b.Field("_gripType", &ItemContext::_gripType)
        .Field("_itemModel", &ItemContext::_itemModel)
        .Field("_itemBone", &ItemContext::_itemBone)
        .Field("_modelOffset", &ItemContext::_modelOffset)
        .Field("_modelRotation", &ItemContext::_modelRotation)
        .Field("_separateFpvModel", &ItemContext::_separateFpvModel)
        .Field("_fpvModel", &ItemContext::_fpvModel)
        .Field("_fpvModelOffset", &ItemContext::_fpvModelOffset)
        .Field("_fpvModelRotation", &ItemContext::_fpvModelRotation)
        .Field("_fpvModelScale", &ItemContext::_fpvModelScale)
        .Field("_fpvHandPos", &ItemContext::_fpvHandPos)
        .Field("_fpvHandScale", &ItemContext::_fpvHandScale)
        .Field("_animationBehaviour", &ItemContext::_animationBehaviour);
}

// ---- life -------------------------------------------------------------------------------------------------

void ItemContext::FindModelHolder() {
    auto* body = dynamic_cast<CharacterContext*>(Owner());
    if (!body || !body->CharacterAnimator) return;
    Engine::Anim::Animator* animator = body->CharacterAnimator->Animator.Get();
    _modelHolder = animator ? animator->GetBoneTransform(_itemBone) : nullptr;
}

void ItemContext::InitFirstPersonAnimation() {
    if (!CanFPV || !GetModel(false)) return;
    CameraSystem::FirstPersonCameraController* camera = FirstPersonCamera();
    CameraSystem::FirstPersonHands* hands = FirstPersonHands();
    if (!camera || !hands) return;
    _animationBehaviour.Init(camera->ItemAnimation.Get(), hands->HandAnimator.Get(), hands->LegAnimator.Get(),
                             hands->RigProvider.Get());
}

void ItemContext::UpdateModel() {
    if (!IsTpvMode()) _animationBehaviour.Update(Engine::Time::DeltaTime());
    if (!_needUpdateIK) return;
    for (const IKBindUpdater& bind : _currentBinds) bind.Update();
}

void ItemContext::DisposeModel() { _animationBehaviour.Dispose(); }

void ItemContext::DestroyModelInstances() {
    for (ItemModel* model : {_fpvModelInstance.Get(), _thpModelInstance.Get()})
        if (model) Engine::SceneManager::Destroy(model->gameObject());
}

// ---- which model ------------------------------------------------------------------------------------------

ItemModel* ItemContext::GetModel(bool thirdPerson) const {
    if (thirdPerson) return CanTPV ? _thpModelInstance.Get() : nullptr;
    if (!CanFPV) return nullptr;
    return _separateFpvModel ? _fpvModelInstance.Get() : _thpModelInstance.Get();
}

Engine::Transform* ItemContext::ModelOrigin(bool thirdPerson) const {
    ItemModel* model = GetModel(thirdPerson);
    return model ? model->Origin.Get() : nullptr;
}

ItemAnimationBehaviour* ItemContext::AnimationBehaviour() const { return &_animationBehaviour; }

CameraSystem::FirstPersonHands* ItemContext::FirstPersonHands() const {
    CameraSystem::FirstPersonCameraController* camera = FirstPersonCamera();
    return camera ? camera->FPVHands.Get() : nullptr;
}

void ItemContext::PlayAnim(int id) {
    if (!IsTpvMode()) _animationBehaviour.PlayAnim(id);
}

void ItemContext::StopAnimation() { _animationBehaviour.Stop(); }

// ---- showing it -------------------------------------------------------------------------------------------

void ItemContext::SpawnInstance() {
    if (!_thpModelInstance && _itemModel) _thpModelInstance = SpawnInactive(*_itemModel, _modelHolder.Get());
    if (!_fpvModelInstance && _separateFpvModel && _fpvModel) _fpvModelInstance = SpawnInactive(*_fpvModel, nullptr);
}

void ItemContext::PrepareModel() {
    SpawnInstance();
    CameraSystem::FirstPersonHands* hands = FirstPersonHands();
    if (!hands) return;
    hands->GetGameObject().SetActive(!IsTpvMode() && UseFpvHands);
    Engine::Transform& handsTransform = hands->GetTransform();
    handsTransform.SetLocalPosition(_fpvHandPos);
    handsTransform.SetLocalScale(_fpvHandScale);
    auto* body = dynamic_cast<CharacterContext*>(Owner());
    if (!body) return;
    if (hands->MeshRenderer && body->BodyMaterial) hands->MeshRenderer->SetSharedMaterials({body->BodyMaterial});
    if (hands->LegMeshRenderer && body->LegMaterial) hands->LegMeshRenderer->SetSharedMaterials({body->LegMaterial});
}

void ItemContext::EquipModel() {
    PrepareModel();
    if (!PlaceInHand) AttachIKBind();
    if (CanTPV && _thpModelInstance)
        Place(*_thpModelInstance, _modelHolder.Get(), _modelOffset, _modelRotation, Engine::Vector3(1));
    if (!CanFPV || IsTpvMode()) return;
    ItemModel* model = RuntimeModel();
    if (!model) return;
    Engine::Transform* parent = nullptr;
    if (PlaceInHand) {
        CameraSystem::FirstPersonHands* hands = FirstPersonHands();
        if (hands) parent = PlaceInLeft ? hands->LeftHand.Get() : hands->RightHand.Get();
    } else if (CameraSystem::FirstPersonCameraController* camera = FirstPersonCamera()) {
        if (camera->ItemAnimation) parent = &camera->ItemAnimation->GetTransform();
    }
    Place(*model, parent, _fpvModelOffset, _fpvModelRotation, _fpvModelScale);
}

void ItemContext::Unequip() {
    ClearIKBind();
    for (ItemModel* model : {_thpModelInstance.Get(), _fpvModelInstance.Get()})
        if (model) model->GetGameObject().SetActive(false);
}

// ---- grips ------------------------------------------------------------------------------------------------

void ItemContext::AttachIKBind() {
    ClearIKBind();
    if (_gripType == ItemIKGripType::None) return;
    ItemModel* model = RuntimeModel();
    if (!model) return;
    _needUpdateIK = true;
    CreateBind(FIRST_GRIP, model->FirstGripPoint());
    EnableRig(FIRST_GRIP);
    if (_gripType == ItemIKGripType::OneBone) return;
    CreateBind(SECOND_GRIP, model->SecondGripPoint());
    EnableRig(SECOND_GRIP);
}

void ItemContext::CreateBind(const std::string& rigName, Engine::Transform* gripPoint) {
    const bool thirdPerson = IsTpvMode();
    const AnimationRigging::IRigProvider* provider = nullptr;
    if (thirdPerson) {
        if (auto* body = dynamic_cast<CharacterContext*>(Owner())) provider = body->RigProvider();
    } else if (CameraSystem::FirstPersonHands* hands = FirstPersonHands()) {
        provider = hands->RigProvider.Get();
    }
    if (!provider) return;
    auto rig = provider->Rigs().find(rigName);
    if (rig == provider->Rigs().end()) return;
    IKBindUpdater bind;
    bind.IKTarget = rig->second->RigTarget;
    bind.IKBindTarget = gripPoint;
    bind.PosOffset = thirdPerson ? TPV_GRIP_OFFSET : Engine::Vector3(0);
    bind.RotOffset = Engine::Math::AngleAxis(GRIP_TURN_DEGREES, Engine::Math::Right);
    _currentBinds.push_back(bind);
}

void ItemContext::EnableRig(const std::string& rigName) {
    auto* body = dynamic_cast<CharacterContext*>(Owner());
    const AnimationRigging::IRigProvider* provider = body ? body->RigProvider() : nullptr;
    if (!provider) return;
    if (auto rig = provider->Rigs().find(rigName); rig != provider->Rigs().end()) rig->second->EnableRig();
}

void ItemContext::DisableRig(const std::string& rigName) {
    auto* body = dynamic_cast<CharacterContext*>(Owner());
    const AnimationRigging::IRigProvider* provider = body ? body->RigProvider() : nullptr;
    if (!provider) return;
    if (auto rig = provider->Rigs().find(rigName); rig != provider->Rigs().end()) rig->second->DisableRig();
}

void ItemContext::ClearIKBind() {
    _currentBinds.clear();
    _needUpdateIK = false;
    if (_gripType == ItemIKGripType::None) return;
    DisableRig(FIRST_GRIP);
    if (_gripType != ItemIKGripType::OneBone) DisableRig(SECOND_GRIP);
}

} // namespace Core::Inventory::Items
