/*
 * Keeps the name table in the current application's statics, sharing ownership of each texture
 * entered. Without a current application, setting does nothing and finding gives null.
 */
#include "platform/render/TextureLibrary.h"

#include <map>

#include "platform/core/Application.h"
#include "platform/render/Texture.h"

namespace platform::TextureLibrary {

namespace {
struct Table {
    // The transparent comparison lets `Find` search by `string_view` without building a string.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};
Table* Current() {
    Application* app = Application::CurrentOrNull();
    return app ? &app->Statics<Table>() : nullptr;
}
}  // namespace

void Set(std::string name, std::shared_ptr<Texture> texture) {
    Table* table = Current();
    if (!table) return;
    if (texture)
        table->textures[std::move(name)] = std::move(texture);
    else
        table->textures.erase(name);
}

Texture* Find(std::string_view name) {
    Table* table = Current();
    if (!table) return nullptr;
    auto it = table->textures.find(name);
    return it == table->textures.end() ? nullptr : it->second.get();
}

}  // namespace platform::TextureLibrary
