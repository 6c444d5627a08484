// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/audio/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <span>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform {

namespace {

SDL_AudioDeviceID device = 0;
int deviceRate = 0;
Mixer mixer;
// Each sound's samples stay where they are while the outer table grows: the mixer holds them.
std::vector<std::vector<int16_t>> sounds;

void Feed(void*, Uint8* stream, int length) {
  mixer.Mix({reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t)});
}

// The samples of a sound read, empty for none.
std::span<const int16_t> Samples(int sound) {
  if (sound < 1 || static_cast<size_t>(sound) > sounds.size()) return {};
  return sounds[sound - 1];
}

// Changes the mixer while the device's thread is not in it.
template <class Change>
void Locked(Change change) {
  if (!device) return;
  SDL_LockAudioDevice(device);
  change();
  SDL_UnlockAudioDevice(device);
}

// Standard error goes nowhere while it lives. The sound systems' own libraries write lines of their
// own there while SDL tries them (ALSA's on a machine without a sound card, several a try): the
// caller says in one line what came of it.
class QuietStandardError {
 public:
  QuietStandardError() : saved(dup(STDERR_FILENO)) {
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved;
};

// Starts SDL's audio and opens the default device, paused; 0, with the reason in why, when either
// fails.
SDL_AudioDeviceID OpenDevice(int rate, std::string& why) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return why = SDL_GetError(), 0;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 46 ms at 22050 frames a second
  want.callback = Feed;
  SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!opened) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return opened;
}

}  // namespace

bool OpenAudio(int rate, std::string& why) {
  CloseAudio();
  device = OpenDevice(rate, why);
  if (!device) return false;
  deviceRate = rate;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseAudio() {
  if (!device) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  mixer.Stop();
  sounds.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOpen() { return device != 0; }

std::string AudioDriver() {
  const char* driver = device ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver ? driver : "";
}

int LoadSound(const std::string& path, std::string& why) {
  if (!device) return why = "no audio device", 0;
  SDL_AudioSpec spec{};
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &bytes, &length)) return why = SDL_GetError(), 0;
  bool fits = spec.format == AUDIO_S16LSB && spec.channels == 1 && spec.freq == deviceRate;
  if (fits) {
    std::vector<int16_t> samples(length / sizeof(int16_t));
    SDL_memcpy(samples.data(), bytes, samples.size() * sizeof(int16_t));
    sounds.push_back(std::move(samples));
  }
  SDL_FreeWAV(bytes);
  if (!fits) return why = path + " is not 16-bit mono at " + std::to_string(deviceRate) + " Hz", 0;
  return static_cast<int>(sounds.size());
}

size_t SoundFrames(int sound) { return Samples(sound).size(); }

void PlaySound(int sound, int volume, size_t delay) {
  Locked([&] { mixer.Play(Samples(sound), volume, delay); });
}

void LoopSound(int sound, int volume) {
  Locked([&] { mixer.Loop(Samples(sound), volume); });
}

}  // namespace platform
