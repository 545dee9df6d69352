// Draws the pictures of the character menu: for each catalogue character, its player body as the game
// draws it, seen from the front, written as a large preview and a small icon:
//
//   character_previews [content dir]      (default: content)
//   e.g. xvfb-run -a -s '-screen 0 1024x1024x24' build/tools/character_previews content
//
// Writes textures/characters/<id>_full.bmp (FULL_SIDE square) and <id>_icon.bmp (ICON_SIDE square) under
// the content dir; the catalogue records name them in FullSizePreview and Ico. Only the body's visuals
// are copied into an empty scene (mesh renderers at the template's pose), so no body logic runs and the
// pictures are the same on every run. Needs a display (Xvfb on a headless machine). Exit code 0 when
// every picture was written.
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Db/ObjectsData.h"
#include "tools/support/WindowedGame.h"

#include "engine/async/Scheduler.h"
#include "engine/camera/Camera.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int FULL_SIDE = 512;
constexpr int ICON_SIDE = 128;
/// The camera: in front of the body (which faces +Z), at chest height, framing a standing body.
const Vector3 CAMERA_POSITION{0, 0.95f, 3.1f};
constexpr float FIELD_OF_VIEW = 40;
const Color BACKGROUND{0.16f, 0.18f, 0.23f, 1};
constexpr int FRAMES = 3;

/// A 24-bit BMP (bottom row first, rows padded to 4 bytes), which the texture library reads.
bool WriteBmp(const std::string& path, const Render::Image& image) {
    const int rowBytes = (image.Width * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * image.Height);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xffff)), u16(static_cast<std::uint16_t>(v >> 16));
    };
    out.put('B').put('M');
    u32(54 + dataSize), u32(0), u32(54);
    u32(40), u32(static_cast<std::uint32_t>(image.Width)), u32(static_cast<std::uint32_t>(image.Height));
    u16(1), u16(24), u32(0), u32(dataSize), u32(2835), u32(2835), u32(0), u32(0);
    std::string row(static_cast<std::size_t>(rowBytes), '\0');
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<char>(p[2]);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(p[1]);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(p[0]);
        }
        out.write(row.data(), rowBytes);
    }
    return static_cast<bool>(out);
}

/// `image` shrunk by a whole factor, each pixel the mean of its block.
Render::Image Shrink(const Render::Image& image, int side) {
    Render::Image small(side, side);
    const int f = image.Width / side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    for (int dx = 0; dx < f; ++dx) sum += image.At(x * f + dx, y * f + dy)[c];
                small.At(x, y)[c] = static_cast<std::uint8_t>(sum / (f * f));
            }
    return small;
}

/// The stage: a camera and a light, as in the level.
void BuildStage(std::vector<GameObject*>& made) {
    GameObject* camera = GameObject::Create("PreviewCamera");
    made.push_back(camera);
    camera->SetTag("MainCamera");
    auto* lens = camera->AddComponent<Cameras::Camera>();
    lens->SetFieldOfView(FIELD_OF_VIEW);
    lens->SetBackgroundColor(BACKGROUND);
    camera->GetTransform().SetPositionAndRotation(CAMERA_POSITION, Math::LookRotation(Vector3(0, 0, -1)));
    GameObject* light = GameObject::Create("PreviewLight");
    made.push_back(light);
    light->GetTransform().SetEulerAngles({40, 150, 0});
    light->AddComponent<Render::Light>()->SetIntensity(1.1f);
}

/// A copy of every mesh renderer of `body` at its pose, nothing else of the body.
void CopyVisuals(const GameObject& body, std::vector<GameObject*>& made) {
    for (const auto* source : body.GetComponentsInChildren<Render::MeshRenderer>(true)) {
        if (!source->GetGameObject().ActiveSelf()) continue;
        GameObject* copy = GameObject::Create(source->GetGameObject().Name());
        made.push_back(copy);
        const Transform& from = source->GetTransform();
        copy->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        copy->GetTransform().SetLocalScale(from.LossyScale());
        auto* renderer = copy->AddComponent<Render::MeshRenderer>();
        if (source->SharedMesh() && source->Primitive() == Render::PrimitiveType::None)
            renderer->SetSharedMesh(source->SharedMesh());
        else renderer->SetPrimitive(source->Primitive(), source->PrimitiveSize());
        renderer->SetSharedMaterials(source->SharedMaterials());
        renderer->SetPropertyBlock(source->PropertyBlock());
    }
}

/// Draws the scene and returns the picture; the PNG stays at `scratch` for a look.
std::optional<Render::Image> Draw(const std::string& scratch) {
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (frame == FRAMES - 1) Render::Renderer::RequestScreenshot(scratch);
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    std::string error;
    auto image = Render::Png::Read(scratch, &error);
    if (!image) Log::Error("character_previews: " + error);
    return image;
}

int Run(const std::string& root) {
    Tools::WindowedGame game(root, "character_previews", FULL_SIDE, FULL_SIDE);
    if (!game.Ok()) return 1;

    auto catalogue = Content::ContentLoader::LoadAsset<Db::ObjectsData>("data/catalogue/ObjectsData");
    auto table =
        Content::ContentLoader::LoadAsset<Core::Factory::FactoryData>(Core::Factory::FactoryData::CONTENT_PATH);
    if (!catalogue || !table) return 1;
    const std::filesystem::path out = std::filesystem::path(root) / "textures/characters";
    std::filesystem::create_directories(out);
    int code = 0;
    for (const auto& so : catalogue->CharactersData()) {
        const Db::CharacterObjectData& record = so->Model;
        const Core::Entity::EntityContext* body = nullptr;
        for (const auto& row : table->Objects())
            if (row.Key == record.PlayerId()) body = row.Object.Get();
        if (!body) {
            Log::Error("character_previews: \"" + record.Id() + "\" has no body \"" + record.PlayerId() + "\"");
            code = 1;
            continue;
        }
        // The stage goes after each picture; the loaded templates stay for the next character.
        std::vector<GameObject*> made;
        BuildStage(made);
        CopyVisuals(body->GetGameObject(), made);
        const std::string scratch =
            (std::filesystem::temp_directory_path() / ("character_preview_" + record.Id() + ".png")).string();
        auto picture = Draw(scratch);
        for (GameObject* object : made) SceneManager::DestroyImmediate(object);
        if (!picture || picture->Width != FULL_SIDE || picture->Height != FULL_SIDE) {
            Log::Error("character_previews: no picture of \"" + record.Id() + "\"");
            code = 1;
            continue;
        }
        const std::string full = (out / (record.Id() + "_full.bmp")).string();
        const std::string icon = (out / (record.Id() + "_icon.bmp")).string();
        if (!WriteBmp(full, *picture) || !WriteBmp(icon, Shrink(*picture, ICON_SIDE))) {
            Log::Error("character_previews: cannot write " + full);
            code = 1;
            continue;
        }
        std::printf("wrote %s and %s\n", full.c_str(), icon.c_str());
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: character_previews [content dir]\n");
        return 2;
    }
    EngineContext context;
    return Run(argc == 2 ? argv[1] : "content");
}
