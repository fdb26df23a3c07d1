// The speaker model played through the default audio device. Without a device the game runs
// silent, which is said in one line on standard error; nothing else changes (S still toggles
// the sound option).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "hosts/common/pc_speaker.h"
#include "hosts/sdl/speaker_synth.h"

namespace hosts::sdl {

class AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kBufferSamples = 1024;

  // The program's name starts the line that says the sound is off.
  explicit AudioOutput(const std::string& program_name);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool playing() const { return device_ != 0; }
  // From the game's thread; the audio thread renders under the device lock.
  void apply(const SpeakerEvent& event);

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  // The sound library's own handle while its error printer is silenced (nullptr otherwise).
  void* silenced_library_ = nullptr;
};

}  // namespace hosts::sdl
