#pragma once
// GIF animations from outside the content, decoded with giflib (a decoder fuzzed for years) and
// composed here frame by frame on the GIF's logical screen: every frame must lie within the screen,
// every decoded frame is a whole screen, and the frames and bytes are bounded before anything is
// decoded.
#include <string>
#include <string_view>

#include "platform/media/ImageDecoder.h"

namespace nook {

// Decodes `bytes`, which checkImage found to be the GIF `info`. Never more frames than `info.frames`
// (the check counts image blocks as giflib reads them), and never more than kMaxDecodedBytes in all.
// False with `error` when the file is broken anywhere, so a picture is taken whole or not at all.
bool decodeGif(std::string_view bytes, const ImageInfo& info, DecodedImage& out, std::string& error);

}  // namespace nook
