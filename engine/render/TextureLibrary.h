#pragma once
// Pictures that materials, decals, particles and UI sprites name. "Generated/..." names are made in
// code (White, Checker, Splat, Soft, Noise, and the round UI shapes Disc and
// Ring); any other name is a BMP file under the content root
// ("textures/Wood" reads content/textures/Wood.bmp).
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace Engine {
class ILoadContext;
}

namespace Engine::Render {

class TextureLibrary {
public:
    /// Edge length of the generated pictures.
    static constexpr int GENERATED_SIZE = 64;

    /// The picture of `name`, loaded or made once; nullptr (logged once) when there is none.
    static std::shared_ptr<const Image> Get(const std::string& name);
    /// A picture made in code, or nullptr for a name that is not generated.
    static std::shared_ptr<Image> Generate(const std::string& name);
    /// Forgets every picture (tests, content root changes).
    static void Clear();
    /// Whether `name` names a texture Get would find: a generated one, or `<root>/<name>.bmp`.
    static bool Exists(const std::string& name, const std::string& root);
    /// Reports at `field` (a flaw: the object draws plain white instead) when `name` is set and names no
    /// texture under `ctx`'s content root; nothing for loads outside a content tree.
    static void CheckReference(ILoadContext& ctx, const std::string& field, const std::string& name);
};

} // namespace Engine::Render
