/*
 * Fills the shared shader property ids once during static initialisation, so material code can
 * pass ints instead of names. Each id belongs to the quoted text, leading underscore included.
 */
#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/render/ShaderProperty.h"

namespace Utils::Constants {

using Engine::Render::ShaderProperty;

const int ShHash::MainTex = ShaderProperty::PropertyToId("_MainTex");
const int ShHash::DissolveSlider = ShaderProperty::PropertyToId("_DissolveSlider");
const int ShHash::BaseMap = ShaderProperty::PropertyToId("_BaseMap");
const int ShHash::EmissionMap = ShaderProperty::PropertyToId("_EmissionMap");
const int ShHash::Emission = ShaderProperty::PropertyToId("_Emission");
const int ShHash::EmissionColor = ShaderProperty::PropertyToId("_EmissionColor");
const int ShHash::BlendingWeight = ShaderProperty::PropertyToId("_BlendingWeight");
const int ShHash::Metallic = ShaderProperty::PropertyToId("_Metallic");
const int ShHash::Smoothness = ShaderProperty::PropertyToId("_Smoothness");
// Field and property names differ here: this is the id of _GlossMapScale, separate from
// _Smoothness above.
const int ShHash::SmoothnessGlossMapScale = ShaderProperty::PropertyToId("_GlossMapScale");

} // namespace Utils::Constants
