// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The sound output: the system's default audio device, fed from its own thread by a Mixer, and the
// sounds it plays, read from WAV files of 16-bit mono samples. Every call but OpenAudio does
// nothing (or gives nothing) while no device is open.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Opens the default audio device for 16-bit mono samples at `rate` frames a second (converted to
// what the device takes), playing silence. False, with the reason in why, when there is no
// device or it is busy. An open device is closed first.
bool OpenAudio(int rate, std::string& why);
// Silences and closes the device and forgets the sounds read.
void CloseAudio();
bool AudioOpen();
// The name of the sound system in use ("pulseaudio", "alsa", "disk", ...); "" while closed.
std::string AudioDriver();

// Reads a WAV file of 16-bit mono samples at the device's rate and keeps it until CloseAudio.
// Returns its number (from 1), or 0 with the reason in why.
int LoadSound(const std::string& path, std::string& why);
// The frames of a sound read; 0 for none.
size_t SoundFrames(int sound);
// Plays a sound read once at volume 0..100, after `delay` frames.
void PlaySound(int sound, int volume, size_t delay = 0);
// Plays a sound read over and over at volume 0..100, in place of the loop playing; sound 0 stops
// the loop.
void LoopSound(int sound, int volume);

}  // namespace platform
