#pragma once
// The system's OpenGL 1.1 header. Windows' gl.h needs the calling-convention macros of
// windows.h first.
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <GL/gl.h>
