// The least a windowed game does before its first picture: an SDL window with an OpenGL 3.3 core
// context, cleared once and presented. It then says when that frame went to the screen, in the
// line the game logs for its own first frame ("[Startup] first frame ... (steady clock S s)"), and
// saves a picture of the same colour as a PNG (drawn again, as the frame shown is gone), then
// closes. The cold-start benchmark times this program against the game.

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
void Clear() {
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_window OUT.png\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int width = 1280, height = 720;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    Clear();
    SDL_GL_SwapWindow(window);
    const auto shown = std::chrono::steady_clock::now();
    std::fprintf(
        stderr, "info: [Startup] first frame %ld ms after main (steady clock %.6f s)\n",
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - start).count()),
        std::chrono::duration<double>(shown.time_since_epoch()).count());

    Clear();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    const int saved = surface ? IMG_SavePNG(surface, argv[1]) : -1;
    SDL_FreeSurface(surface);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return saved == 0 ? 0 : 1;
}
