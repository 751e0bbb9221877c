/*
 * Collects the rectangles and texts to draw over the current frame in one queue per application.
 * The draw calls reach it through CurrentQueue, which empties it when the frame count has changed;
 * Items only compares the frame, so a reader never gets an earlier frame's items even if nothing
 * was queued since.
 */
#include "platform/render/ScreenOverlay.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace platform {

namespace ScreenOverlay {

namespace {

struct Queue {
    Queue() { items.reserve(kCapacity); }
    std::vector<Item> items;
    int frame = -1;  // the frame the items belong to
};

Queue& CurrentQueue() {
    Queue& queue = Application::Current().Statics<Queue>();
    const int frame = Time::FrameCount();
    if (queue.frame != frame) {
        queue.items.clear();
        queue.frame = frame;
    }
    return queue;
}

// Lets Items return a reference when there is no application or the queue is from another frame.
const std::vector<Item> kNoItems;

}  // namespace

void DrawRect(Rect pixels, Color color) {
    Queue& queue = CurrentQueue();
    if (queue.items.size() >= kCapacity) return;
    Item& item = queue.items.emplace_back();
    item.kind = Item::KindEnum::Rect;
    item.rect = pixels;
    item.color = color;
}

void DrawText(std::string_view text, Vector2 position, float pixelHeight, Color color, TextAlignEnum align) {
    Queue& queue = CurrentQueue();
    if (queue.items.size() >= kCapacity || text.empty()) return;
    Item& item = queue.items.emplace_back();
    item.kind = Item::KindEnum::Text;
    item.position = position;
    item.pixelHeight = pixelHeight;
    item.color = color;
    item.align = align;
    // A cut text ends between two UTF-8 sequences, never inside one.
    std::size_t length = std::min(text.size(), kMaxTextLength);
    // The byte at `length` is the first one left out; while it is a continuation byte, the cut
    // moves back. With 193 bytes ending in a three-byte character at 190 to 192, the cut goes from
    // 191 to 190 and drops that character whole.
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    item.length = length;
    std::memcpy(item.text.data(), text.data(), item.length);
    item.text[item.length] = '\0';
}

const std::vector<Item>& Items() {
    Application* app = Application::CurrentOrNull();
    if (!app) return kNoItems;
    Queue& queue = app->Statics<Queue>();
    return queue.frame == Time::FrameCount() ? queue.items : kNoItems;
}

}  // namespace ScreenOverlay

}  // namespace platform
