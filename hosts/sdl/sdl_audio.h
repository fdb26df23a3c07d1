// The speaker model played through the default audio device, which is opened on a thread of its
// own: opening it can take longer than the whole start to the first picture. Events that come
// before it is open are played once it is, with their lengths (SpeakerTimeline). Without a device
// the game runs silent, which is said in one line on standard error; nothing else changes (S
// still toggles the sound option).
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hosts/common/pc_speaker.h"
#include "hosts/common/speaker_synth.h"
#include "hosts/common/speaker_timeline.h"

namespace hosts::sdl {

class AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kBufferSamples = 1024;

  // The program's name starts the lines it says; `verbose`: the device it opened is said too.
  AudioOutput(const std::string& program_name, bool verbose);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // From the game's thread; the audio thread renders under the device lock.
  void apply(const SpeakerEvent& event);
  // Waits until the device is open or known to be missing; true when it plays.
  bool wait_until_open();

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int length);
  void open();

  std::string program_name_;
  bool verbose_ = false;
  std::mutex mutex_;
  std::condition_variable settled_signal_;
  // The opening is over, whether a device was found or not.
  bool settled_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  SpeakerTimeline timeline_;
  // The sound library's own handle while its error printer is silenced (nullptr otherwise).
  void* silenced_library_ = nullptr;
  std::thread opener_;
};

}  // namespace hosts::sdl
