/*
 * Resolves each font path at most once per application, shares the resulting object between
 * callers and links the CJK font behind it.
 */
#include "platform/ui/Font.h"

#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

struct FontsState {
    std::unordered_map<std::string, std::shared_ptr<Font>> loaded;
    int nextId = 1;
};

std::shared_ptr<Font> LoadPlain(std::string_view path) {
    FontsState& state = Application::Current().Statics<FontsState>();
    const std::string key(path);
    if (auto it = state.loaded.find(key); it != state.loaded.end()) return it->second;
    std::optional<std::string> file = Resources::ResolvePath(path);
    std::shared_ptr<Font> font;
    if (file)
        font = std::make_shared<Font>(key, *file, state.nextId++);
    else
        Log::Error("[Font] no font \"" + key + "\"");
    // A null result is stored too, so a missing font is logged once and not looked up again, even
    // if its file appears later.
    state.loaded.emplace(key, font);
    return font;
}

}  // namespace

Font::Font(std::string name, std::string file, int id)
    : _name(std::move(name)), _file(std::move(file)), _id(id) {}

std::shared_ptr<Font> Font::Load(std::string_view path) {
    std::shared_ptr<Font> font = LoadPlain(path);
    // The CJK font gets no fallback itself, as one pointing to itself would make the chain that
    // `FontAtlas::Get` walks endless.
    if (font && !font->Fallback() && path != kCjkPath) font->SetFallback(LoadPlain(kCjkPath));
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load(kDefaultPath); }

std::shared_ptr<Font> Font::Bold() { return Load(kBoldPath); }

}  // namespace platform
