#include "gfx/jpeg_picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/debug.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/picture_limits.h"
#include "platform/resources.h"

namespace {
// libjpeg's working memory for one picture: several times what the largest
// picture of the game needs, progressive or not. A picture that wants more
// is refused.
constexpr long kJpegWorkingMemory = 64L * 1024 * 1024;

// libjpeg's standard error manager with its fatal exit turned into a jump
// back to the decoder.
struct JpegErrors {
  jpeg_error_mgr std;
  jmp_buf jumpBack;
};

void JumpBack(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  DebugPrint("jpeg: %s\n", text);
  longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jumpBack, 1);
}

// Warnings (damaged but decodable data): the standard manager passes only the
// first one of a picture here. One line for the player's terminal, no box.
void ShowWarning(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  std::fprintf(stderr, "JPEG Error: %s\n", text);
}

// The decoding itself. Nothing with a destructor lives here: longjmp would
// skip it. Returns a new[] buffer or none.
uint8_t* Decode(FILE* file, int* width, int* height) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.std);
  errors.std.error_exit = JumpBack;
  errors.std.output_message = ShowWarning;
  // Read after a jump back, so it must live in memory, not a register.
  uint8_t* volatile image = nullptr;
  if (setjmp(errors.jumpBack)) {
    jpeg_destroy_decompress(&cinfo);
    delete[] image;
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kJpegWorkingMemory;
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  // The declared size decides before the decoder allocates anything for
  // the image: no picture of the game is larger.
  if (!PictureSizeAcceptable(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  const int components = cinfo.output_components;
  // Colour pictures come out as RGB, greyscale ones as one byte; CMYK
  // pictures cannot be shown and count as broken.
  if (!PictureSizeAcceptable(w, h) || (components != 1 && components != 3)) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  image = new (std::nothrow) uint8_t[size_t(w) * size_t(h) * 3];
  if (!image) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  JSAMPARRAY row =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, JDIMENSION(w * components), 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    jpeg_read_scanlines(&cinfo, row, 1);
    uint8_t* out = image + size_t(cinfo.output_scanline - 1) * size_t(w) * 3;
    const uint8_t* in = row[0];
    if (components == 3) {
      std::memcpy(out, in, size_t(w) * 3);
    } else {
      for (int x = 0; x < w; ++x) out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = in[x];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  *width = w;
  *height = h;
  return image;
}

// The resource passes through a temporary file for libjpeg's stdio source,
// one without a name: nothing of it is left, however the program ends.
std::unique_ptr<uint8_t[]> DecodeResource(const char* name, int* width, int* height) {
  *width = *height = 0;
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  if (!name || !ResourceFind(name, "JPG", &bytes, &size)) return nullptr;
  FILE* file = AnonymousStreamCreate();
  if (!file) return nullptr;
  const bool written = (size == 0 || std::fwrite(bytes, 1, size, file) == size) && std::fflush(file) == 0;
  std::unique_ptr<uint8_t[]> image;
  int w = 0, h = 0;
  if (written) {
    std::rewind(file);
    image.reset(Decode(file, &w, &h));
  }
  std::fclose(file);
  if (image) {
    *width = w;
    *height = h;
  }
  return image;
}

// The picture as a 24-bit bottom-up DIB: rows padded to 4 bytes, the last
// picture row first, blue, green, red.
std::unique_ptr<uint8_t[]> ToDib(const uint8_t* rgb, int width, int height) {
  const size_t stride = ((size_t(width) * 24 + 31) / 32) * 4;
  std::unique_ptr<uint8_t[]> dib(new (std::nothrow) uint8_t[stride * size_t(height)]);
  if (!dib) return nullptr;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgb + size_t(y) * size_t(width) * 3;
    uint8_t* out = dib.get() + size_t(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
    std::memset(out + size_t(width) * 3, 0, stride - size_t(width) * 3);
  }
  return dib;
}

bool DrawPicture(Surface* surface, const uint8_t* rgb, int width, int height, Result* result) {
  std::unique_ptr<uint8_t[]> dib = ToDib(rgb, width, height);
  if (!dib) {
    *result = Result::kOutOfMemory;
    return false;
  }
  DeviceContext* dc = SurfaceGetDC(surface, result);
  if (!dc) return false;
  const Rect whole{0, 0, width, height};
  DcStretchDib24(dc, whole, dib.get(), width, height, whole);
  SurfaceReleaseDC(surface, dc);
  return true;
}
}  // namespace

std::unique_ptr<uint8_t[]> ReadJpegFile(const char* path, int* width, int* height) {
  int w = 0, h = 0;
  if (width) *width = 0;
  if (height) *height = 0;
  if (!path) return nullptr;
  FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  std::unique_ptr<uint8_t[]> image(Decode(file, &w, &h));
  std::fclose(file);
  if (image) {
    if (width) *width = w;
    if (height) *height = h;
  }
  return image;
}

Surface* LoadJpegPicture(const char* name, int /*preferVideoMemory*/) {
  int width = 0, height = 0;
  std::unique_ptr<uint8_t[]> image = DecodeResource(name, &width, &height);
  if (!image) return nullptr;
  Surface* surface = SurfaceCreate(width, height);
  if (!surface) return nullptr;
  Result result = Result::kOk;
  if (!DrawPicture(surface, image.get(), width, height, &result)) {
    SurfaceRelease(surface);
    return nullptr;
  }
  return surface;
}

Result ReloadJpegPicture(Surface* surface, const char* name) {
  if (!surface) return Result::kInvalidParams;
  int width = 0, height = 0;
  std::unique_ptr<uint8_t[]> image = DecodeResource(name, &width, &height);
  if (!image) return Result::kFailed;
  Result result = Result::kOk;
  DrawPicture(surface, image.get(), width, height, &result);
  return result;
}
