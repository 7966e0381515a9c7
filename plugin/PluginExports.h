#pragma once
// The calling contract between the host and the plug-in: two stdcall functions with
// undecorated names (ordinal 1 ProcessText, 2 Plugin_Info). Hosts include this header too.
#include <cstdint>

#if defined(_WIN32)
#define PAWNSMITH_STDCALL __stdcall
#define PAWNSMITH_EXPORT  // names and ordinals come from the module-definition file
#else
#define PAWNSMITH_STDCALL
#define PAWNSMITH_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// The host's callback: the resulting text first, the second text after it.
typedef void(PAWNSMITH_STDCALL* ReturnTextProc)(const char* text, const char* secondText);

// Only the low 8 bits of typeCode and maxLength count.
typedef void(PAWNSMITH_STDCALL* PluginInfoProc)(std::uint32_t typeCode, char* buffer,
                                                std::uint32_t maxLength);

typedef void(PAWNSMITH_STDCALL* ProcessTextProc)(const char* hostText, const char* secondText,
                                                 std::uint32_t unused1, std::uint32_t unused2,
                                                 std::uint32_t unused3, std::uint32_t unused4,
                                                 ReturnTextProc returnText);
}
