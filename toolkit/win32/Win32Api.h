#pragma once
// The Windows API as the backend uses it: the 8-bit (...A) functions throughout, since every text
// of the dialog is in the system code page.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
