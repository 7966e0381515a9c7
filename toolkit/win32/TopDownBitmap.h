#pragma once
// The header of a 32-bit device-independent bitmap whose top row comes first, the order in which
// the preview's frames and the lists' pictures keep their pixels.
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

inline constexpr WORD kBitsPerPixel = 32;

inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // a negative height: the top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace pawnsmith::win32
