// Windows services the game calls, over POSIX and the kit: MIDI music by
// command strings, the DirectMusic objects made at start-up (nothing is
// made), temporary files and the file writes that fill them, "MIDI"
// resources compiled into the program, and the processor check.
//
// Paths are CP932 as the game writes them; they reach the file system
// through KitNativePath.
#pragma once

#include <cstddef>
#include <cstdint>

using DWORD = uint32_t;
using UINT = unsigned int;
using BOOL = int;
using HANDLE = void*;
using HMODULE = void*;
using HRESULT = int32_t;
using MCIERROR = DWORD;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr DWORD MAX_PATH = 260;

// ---- Music by command strings ------------------------------------------------
// The errors mciSendStringA returns (0 is success).
constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_MISSING_COMMAND_STRING = 267;
constexpr MCIERROR MCIERR_PARAM_OVERFLOW = 268;
constexpr MCIERROR MCIERR_BAD_INTEGER = 270;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_MISSING_DEVICE_NAME = 292;
constexpr MCIERROR MCIERR_NO_CLOSING_QUOTE = 294;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;

// Interprets one command of the music device; nothing else is ever run.
// Keywords compare without case, words are separated by spaces, a path may
// be quoted. Accepted, with <a> the alias given at "open":
//   open <path> [type MPEGvideo] alias <a>   loads a MIDI file (a plain file,
//                                            never from an archive), volume 1000;
//                                            a device already open is closed first
//   setaudio <a> volume to <N>               N decimal, 0..1000 (more counts as 1000)
//   play <a> repeat                          plays from the start, looped
//   stop <a>
//   close <a>
// Returns 0, or an MCIERR_ value: unknown or malformed command, a device not
// open, a missing or non-MIDI file. The reply buffer (when given) is emptied.
MCIERROR mciSendStringA(const char* command, char* returnString, UINT returnLength, void* callbackWindow);

// ---- DirectMusic stand-in ----------------------------------------------------
// The game makes a DirectMusic loader and performance at start-up and never
// plays through them. Here nothing is made: CoCreateInstance stores nullptr
// and succeeds, so callers must not call through the pointer, and there is
// nothing to release.
struct GUID {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
};
// Tell the classes and interfaces apart; no object is ever made from them.
inline constexpr GUID CLSID_DirectMusicLoader{1, 0, 0, {}};
inline constexpr GUID CLSID_DirectMusicPerformance{2, 0, 0, {}};
inline constexpr GUID IID_IDirectMusicLoader8{3, 0, 0, {}};
inline constexpr GUID IID_IDirectMusicPerformance8{4, 0, 0, {}};

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr DWORD CLSCTX_INPROC = 3;
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

HRESULT CoInitialize(void* reserved);
// *out = nullptr and S_OK (E_POINTER when out is null).
HRESULT CoCreateInstance(const GUID& clsid, void* outer, DWORD context, const GUID& iid, void** out);
void CoUninitialize();

// ---- Temporary files -----------------------------------------------------------
// The temporary folder is a private directory of this run (mode 0700, a
// random name under $TMPDIR or /tmp), made on first use. Files made in it and
// the directory itself are removed at exit (KitRemoveTempFiles).

// Writes the folder's path with a trailing "/" and returns its length; when
// bufferLength is too small, writes nothing and returns the size needed
// (terminator included); 0 when no folder can be made.
DWORD GetTempPathA(DWORD bufferLength, char* buffer);
// Makes a new empty file (mode 0600) named prefix (at most three letters or
// digits; other characters are dropped) plus a random part, in dir, and
// writes its path into tempFileName (MAX_PATH bytes). unique must be 0.
// Returns a non-zero number, or 0 on failure.
UINT GetTempFileNameA(const char* dir, const char* prefix, UINT unique, char* tempFileName);
// Removes the files GetTempFileNameA made that still exist, and the private
// folder. Registered with atexit when the folder is made; the next
// GetTempPathA makes a new folder.
void KitRemoveTempFiles();

// ---- Writing a file --------------------------------------------------------------
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// Only the form the game uses: GENERIC_WRITE with CREATE_ALWAYS makes or
// empties the file (mode 0600, a symbolic link is refused); sharing, security,
// attributes and template are ignored. INVALID_HANDLE_VALUE otherwise.
HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, void* security, DWORD creation,
                   DWORD flags, HANDLE templateFile);
// TRUE when all n bytes were written (*written = bytes written).
BOOL WriteFile(HANDLE file, const void* buffer, DWORD n, DWORD* written, void* overlapped);
// FALSE for a handle CreateFileA did not return or that is closed already.
BOOL CloseHandle(HANDLE file);
// Removes a file (not a folder). FALSE when it cannot.
BOOL DeleteFileA(const char* path);

// ---- Resources ------------------------------------------------------------------
// The program's "MIDI" resources, a table compiled into the program. Names
// and types compare without case ("data\102.mid" finds "DATA\102.MID");
// numbered names (below 0x10000, as MAKEINTRESOURCE makes them) find nothing.
struct KitResource;
using HRSRC = const KitResource*;
using HGLOBAL = const KitResource*;
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes (read-only), nullptr for an invalid handle.
const void* LockResource(HGLOBAL resource);
// Resources live as long as the program: nothing to free. Returns FALSE.
BOOL FreeResource(HGLOBAL resource);

// ---- Processor ---------------------------------------------------------------------
// Whether the processor has MMX, SSE or SSE2 (what the game's processor check
// asks); always true on x86-64 and on processors other than x86.
bool KitCpuHasSimd();
