#include "hosts/sdl/sdl_audio.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <span>

namespace hosts::sdl {
namespace {

// The ALSA library prints every failure of a device open (eight lines without a sound card)
// through an error handler of its own, which SDL cannot silence; it is replaced through the
// library that SDL loaded.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}
}

void* silence_alsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "alsa") != 0) return nullptr;
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  auto set_handler =
      reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set_handler == nullptr) {
    dlclose(library);
    return nullptr;
  }
  set_handler(&ignore_alsa_error);
  return library;
}

void restore_alsa(void* library) {
  if (library == nullptr) return;
  auto set_handler =
      reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(nullptr);
  dlclose(library);
}

}  // namespace

AudioOutput::AudioOutput(const std::string& program_name) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "%s: sound is off (%s)\n", program_name.c_str(), SDL_GetError());
    return;
  }
  silenced_library_ = silence_alsa();
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &AudioOutput::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The format and channels are converted by SDL; the synthesizer follows the device's rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "%s: sound is off (no sound device: %s)\n", program_name.c_str(),
                 SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    restore_alsa(silenced_library_);
    silenced_library_ = nullptr;
    return;
  }
  synth_ = std::make_unique<SpeakerSynth>(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  restore_alsa(silenced_library_);
}

void AudioOutput::apply(const SpeakerEvent& event) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->apply(event);
  SDL_UnlockAudioDevice(device_);
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int length) {
  auto& output = *static_cast<AudioOutput*>(self);
  std::span<float> samples(reinterpret_cast<float*>(stream),
                           static_cast<std::size_t>(length) / sizeof(float));
  output.synth_->render(samples);
}

}  // namespace hosts::sdl
