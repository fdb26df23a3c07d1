#include "hosts/sdl/sdl_audio.h"

#include <span>

namespace hosts::sdl {

AudioOutput::AudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  synth_ = std::make_unique<SpeakerSynth>(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
