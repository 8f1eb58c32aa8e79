// The music stream shared by the kit's player and the command interface.
// Only kit sources include this.
#pragma once

#include <vector>

// Who holds a piece of music: each user has at most one piece loaded, and
// the one that played last owns the stream.
enum KitMusicUser { kKitMusicMci = 0, kKitMusicKit = 1 };

// Whether the bytes are a Standard MIDI File (they start with "MThd").
bool KitIsMidi(const std::vector<unsigned char>& bytes);
// Loads MIDI bytes as the user's piece, replacing (and stopping) its previous
// one. false, with nothing changed, when the bytes are not MIDI. A piece the
// synthesiser cannot read (no soundfont) still loads and plays silently.
bool KitMusicLoad(KitMusicUser user, std::vector<unsigned char> bytes);
// Stops (when it owns the stream) and frees the user's piece.
void KitMusicUnload(KitMusicUser user);
// Starts the user's piece from its start, once or looped; false when none is loaded.
bool KitMusicPlay(KitMusicUser user, bool loop);
// Stops the stream when the user owns it.
void KitMusicHalt(KitMusicUser user);
// The user's volume 0..1000 (clamped); applied at once when it owns the stream.
void KitMusicVolume(KitMusicUser user, int volume);

// Forgets the command interface's open device (KitAudioEnd calls it).
void KitMciReset();
