#include "hosts/sdl/sdl_audio.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstring>
#include <span>

namespace hosts::sdl {
namespace {

#ifdef _WIN32
// Windows has no ALSA.
void* silence_alsa() {
  return nullptr;
}

void restore_alsa(void*) {}
#else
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
#endif

}  // namespace

AudioOutput::AudioOutput(const std::string& program_name, bool verbose)
    : program_name_(program_name), verbose_(verbose), opener_([this] { open(); }) {}

void AudioOutput::open() {
  bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec obtained{};
  if (!subsystem) {
    std::fprintf(stderr, "%s: sound is off (%s)\n", program_name_.c_str(), SDL_GetError());
  } else {
    silenced_library_ = silence_alsa();
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &AudioOutput::fill;
    wanted.userdata = this;
    // The format and channels are converted by SDL; the synthesizer follows the device's rate.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
      std::fprintf(stderr, "%s: sound is off (no sound device: %s)\n", program_name_.c_str(),
                   SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      restore_alsa(silenced_library_);
      silenced_library_ = nullptr;
    } else if (verbose_) {
      std::fprintf(stderr, "%s: sound through SDL's %s driver at %d Hz\n", program_name_.c_str(),
                   SDL_GetCurrentAudioDriver(), obtained.freq);
    }
  }
  {
    std::lock_guard lock(mutex_);
    if (device != 0) {
      // The device is still paused: nothing renders yet.
      synth_ = std::make_unique<SpeakerSynth>(obtained.freq);
      timeline_.opened(*synth_);
      device_ = device;
    }
    settled_ = true;
  }
  settled_signal_.notify_all();
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  // SDL keeps its error text per thread, and frees it only for threads it made itself.
  SDL_TLSCleanup();
}

AudioOutput::~AudioOutput() {
  opener_.join();
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  restore_alsa(silenced_library_);
}

bool AudioOutput::wait_until_open() {
  std::unique_lock lock(mutex_);
  settled_signal_.wait(lock, [this] { return settled_; });
  return device_ != 0;
}

void AudioOutput::apply(const SpeakerEvent& event) {
  SpeakerTimeline::Clock::time_point now = SpeakerTimeline::Clock::now();
  std::lock_guard lock(mutex_);
  if (!settled_) {
    timeline_.hold(event, now);
    return;
  }
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  timeline_.play(*synth_, event, now);
  SDL_UnlockAudioDevice(device_);
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int length) {
  auto& output = *static_cast<AudioOutput*>(self);
  std::span<float> samples(reinterpret_cast<float*>(stream),
                           static_cast<std::size_t>(length) / sizeof(float));
  output.synth_->render(samples);
}

}  // namespace hosts::sdl
