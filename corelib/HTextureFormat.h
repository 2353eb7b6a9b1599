#pragma once

namespace Lumo {

// The format code of a frame's textures (`HUpdateTextureHandle::format`, the
// constant block's `textureFormat`): how the bound views become colour, named
// after what the producer hands over. Producers below Zonekit (the media
// player) and the area units share this one list.
enum HTextureFormat : int {
    TextureYuvThreePlane = 1, // Y, U, V planes; a shared 420_OPAQUE texture
    TextureYuvTwoPlane = 2, // Y and interleaved UV planes; a shared NV12, P010 or P016 texture
    TextureYuvTwoPlaneRaw = 3, // Y and interleaved UV planes, raw pictures only
    TextureRgba8888 = 4, // also a shared R8G8B8A8 texture and the default of an image list
    TextureArgb32 = 5, // also image files, the black texture and other shared textures
    TextureRgbx8888 = 6,
    TextureRgb32 = 7, // also every other picture format, after conversion
    TextureArgb32List = 8, // an image list whose first picture is ARGB32
    TextureProducerFirst = 9, // 9 to 11: single-plane pictures of a producer's own code
    TextureProducerLast = 11,
};

} // namespace Lumo
