// The audio libraries (SDL for output, FluidSynth for MIDI, libsndfile for Ogg
// Vorbis, FLAC and MP3) and the forty libraries they bring are loaded when music
// first plays, not at every start: each function used here resolves its library
// at its first call. A library that cannot be loaded makes its functions fail as
// they document failure (no device, no synthesizer, no file), and no music plays.
#include <SDL.h>
#include <fluidsynth.h>
#include <sndfile.h>

#include "platform/lazylib.h"

namespace {

void* Sdl() {
    static void* const h = q::OpenFirstLibrary({"libSDL2-2.0.so.0", "libSDL2.so"}).handle;
    return h;
}
void* Fluid() {
    static void* const h = q::OpenFirstLibrary({"libfluidsynth.so.3", "libfluidsynth.so"}).handle;
    return h;
}
void* Sndfile() {
    static void* const h = q::OpenFirstLibrary({"libsndfile.so.1", "libsndfile.so"}).handle;
    return h;
}

}  // namespace

QUELLARY_FORWARD(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
QUELLARY_FORWARD(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
QUELLARY_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
QUELLARY_FORWARD(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice,
                 (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                  int allowed_changes),
                 (device, iscapture, desired, obtained, allowed_changes), 0)
QUELLARY_FORWARD_VOID(Sdl, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
QUELLARY_FORWARD_VOID(Sdl, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
QUELLARY_FORWARD(Sdl, SDL_AudioStream*, SDL_NewAudioStream,
                 (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate,
                  const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate),
                 (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate), nullptr)
QUELLARY_FORWARD(Sdl, int, SDL_AudioStreamPut, (SDL_AudioStream * stream, const void* buf, int len),
                 (stream, buf, len), -1)
QUELLARY_FORWARD(Sdl, int, SDL_AudioStreamGet, (SDL_AudioStream * stream, void* buf, int len), (stream, buf, len),
                 -1)
QUELLARY_FORWARD(Sdl, int, SDL_AudioStreamAvailable, (SDL_AudioStream * stream), (stream), 0)
QUELLARY_FORWARD(Sdl, int, SDL_AudioStreamFlush, (SDL_AudioStream * stream), (stream), -1)
QUELLARY_FORWARD_VOID(Sdl, SDL_FreeAudioStream, (SDL_AudioStream * stream), (stream))

QUELLARY_FORWARD(Fluid, fluid_settings_t*, new_fluid_settings, (void), (), nullptr)
QUELLARY_FORWARD_VOID(Fluid, delete_fluid_settings, (fluid_settings_t * settings), (settings))
QUELLARY_FORWARD(Fluid, int, fluid_settings_setstr, (fluid_settings_t * settings, const char* name, const char* str),
                 (settings, name, str), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, int, fluid_settings_setint, (fluid_settings_t * settings, const char* name, int val),
                 (settings, name, val), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, int, fluid_settings_setnum, (fluid_settings_t * settings, const char* name, double val),
                 (settings, name, val), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, int, fluid_settings_getstr_default, (fluid_settings_t * settings, const char* name, char** def),
                 (settings, name, def), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, fluid_log_function_t, fluid_set_log_function,
                 (int level, fluid_log_function_t fun, void* data), (level, fun, data), nullptr)
QUELLARY_FORWARD(Fluid, fluid_synth_t*, new_fluid_synth, (fluid_settings_t * settings), (settings), nullptr)
QUELLARY_FORWARD_VOID(Fluid, delete_fluid_synth, (fluid_synth_t * synth), (synth))
QUELLARY_FORWARD(Fluid, int, fluid_synth_sfload, (fluid_synth_t * synth, const char* filename, int reset_presets),
                 (synth, filename, reset_presets), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, int, fluid_synth_get_active_voice_count, (fluid_synth_t * synth), (synth), 0)
QUELLARY_FORWARD(Fluid, int, fluid_synth_write_float,
                 (fluid_synth_t * synth, int len, void* lout, int loff, int lincr, void* rout, int roff, int rincr),
                 (synth, len, lout, loff, lincr, rout, roff, rincr), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, fluid_player_t*, new_fluid_player, (fluid_synth_t * synth), (synth), nullptr)
QUELLARY_FORWARD_VOID(Fluid, delete_fluid_player, (fluid_player_t * player), (player))
QUELLARY_FORWARD(Fluid, int, fluid_player_add_mem, (fluid_player_t * player, const void* buffer, size_t len),
                 (player, buffer, len), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, int, fluid_player_play, (fluid_player_t * player), (player), FLUID_FAILED)
QUELLARY_FORWARD(Fluid, int, fluid_player_get_status, (fluid_player_t * player), (player), FLUID_PLAYER_DONE)

QUELLARY_FORWARD(Sndfile, SNDFILE*, sf_open, (const char* path, int mode, SF_INFO* sfinfo), (path, mode, sfinfo),
                 nullptr)
QUELLARY_FORWARD(Sndfile, sf_count_t, sf_readf_short, (SNDFILE * sndfile, short* ptr, sf_count_t frames),
                 (sndfile, ptr, frames), 0)
QUELLARY_FORWARD(Sndfile, sf_count_t, sf_readf_float, (SNDFILE * sndfile, float* ptr, sf_count_t frames),
                 (sndfile, ptr, frames), 0)
QUELLARY_FORWARD(Sndfile, int, sf_close, (SNDFILE * sndfile), (sndfile), 0)
