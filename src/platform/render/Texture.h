#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// An RGBA picture (8 bits a channel, straight alpha, rows from the top down) that back ends draw
/// from. The pixels stay in memory: the OpenGL back end uploads them when the texture is first
/// drawn and again, for the changed rows only, after `Update`; the null back end only reads the
/// size. A texture made with `WithSize` holds no pixels (render targets fill it on the GPU).
///
/// Shared through `std::shared_ptr`; main thread only.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Trilinear: bilinear from the two nearest of a chain of halved copies, for pictures drawn
    /// smaller than their size (the interface's art is drawn for 3840x2160 and shown at a third
    /// of that at 1280x720); the back end makes the copies at upload.
    enum class FilterEnum { Point, Bilinear, Trilinear };
    enum class WrapEnum { Clamp, Repeat };

    /// From `width` × `height` × 4 bytes; null (logged) when the sizes disagree or are not positive.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// A PNG (or any picture SDL2_image reads) from the resource store: "ui/panel" is
    /// "<assets>/ui/panel.png", filtered trilinearly. Null (logged) when missing, refused or
    /// unreadable.
    static std::shared_ptr<Texture> Load(std::string_view path);
    /// A picture file by its full path (tools and tests), filtered trilinearly; null with
    /// `error` set when unreadable.
    static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string* error = nullptr);
    /// Size only, no pixels.
    static std::shared_ptr<Texture> WithSize(int width, int height);

    Texture(int width, int height, std::vector<uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Empty for a texture made with `WithSize`.
    const std::vector<uint8_t>& Pixels() const { return _rgba; }
    /// Writable pixels; call `Update` with the rows changed afterwards.
    uint8_t* MutablePixels() { return _rgba.data(); }
    /// Marks rows [firstRow, firstRow + rowCount) as changed (they are uploaded again).
    void Update(int firstRow, int rowCount);

    FilterEnum Filter() const { return _filter; }
    void SetFilter(FilterEnum filter);
    WrapEnum Wrap() const { return _wrap; }
    void SetWrap(WrapEnum wrap);

    /// Unique per texture of the process; never reused.
    uint64_t Id() const { return _id; }
    /// Bumped by every change (pixels, filter, wrap).
    uint64_t Version() const { return _version; }
    /// The rows changed since the last `ClearChangedRows` (back ends upload them): empty when
    /// `ChangedRowCount()` is 0.
    int FirstChangedRow() const { return _changedBegin; }
    int ChangedRowCount() const { return _changedEnd - _changedBegin; }
    void ClearChangedRows() { _changedBegin = _changedEnd = 0; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _rgba;
    FilterEnum _filter = FilterEnum::Bilinear;
    WrapEnum _wrap = WrapEnum::Clamp;
    uint64_t _id;
    uint64_t _version = 1;
    int _changedBegin = 0, _changedEnd = 0;
};

}  // namespace platform
