// The default effect of every canvas: "VS" places an area's quad, "PS" turns
// its texture views and constant blocks into colour. docs/shading.md is the
// reference; the software device runs a native version of both programs.

cbuffer FrameConstants : register(b0)
{
    int frameWidth;
    int frameHeight;
    int foldOn;          // folding is drawn as strips of geometry; not read
    int foldUnitHeight;
    row_major float4x4 transform;
};

cbuffer AreaConstants : register(b1)
{
    int renderMode;      // 0 content, 1 background fill, 2 line colour
    int playPhase;
    int textureFormat;
    float progress;
    int beginTime;
    int period;
    int reserved24;
    float alpha;         // transparency
    float luminance;
    float saturation;
    float contrast;
    float feather;
    int colorReverse;
    int dazzle;
    int fadeTime;
    int fadeStart;
    int fadeOutTime;     // a fade-out of its own: length and start, ms
    int fadeOutStart;
    int2 reserved72;
    float4 color;
    float pageOffset;
    int pageIndex;
    int limitedRange;
    int reserved108;
    int4 clip;           // left, top, right, bottom in content pixels
    int textureMode;
    int alignment;
    int disableStretch;
    int effect;
    int2 areaSize;
    int2 textureSize;
    int2 tileSize;
    int2 pageSize;
    int keepAspectRatio;
    float3 reserved180;
};

cbuffer TimeConstants : register(b2)
{
    int now;             // ms modulo one week
    int3 reserved4;
};

Texture2DArray views[8] : register(t0);
SamplerState linearWrap : register(s0);

static const int WeekMilliseconds = 604800000;
static const float Pi = 3.14159265;

struct VSInput
{
    float3 position : POSITION;
    float2 texcoord : TEXCOORD0;
    uint vertexId : SV_VertexID;
};

struct PSInput
{
    float4 position : SV_POSITION;
    float2 texcoord : TEXCOORD0;
    float2 quad : TEXCOORD1;     // (s, t): where in the area, 0..1
};

PSInput VS(VSInput input)
{
    static const float2 corners[4] = { float2(0, 0), float2(1, 0), float2(1, 1), float2(0, 1) };
    PSInput output;
    output.position = mul(float4(input.position, 1), transform);
    output.texcoord = input.texcoord;
    output.quad = input.vertexId < 4 ? corners[input.vertexId] : float2(0, 0);
    return output;
}

// ---- time ----------------------------------------------------------------

int Since(int later, int earlier)
{
    int d = (later - earlier) % WeekMilliseconds;
    return d < 0 ? d + WeekMilliseconds : d;
}

float FadeFactor()
{
    if (fadeTime == 0)
        return 1;
    int start = fadeStart != 0 ? fadeStart : beginTime;
    float x = saturate(Since(now, start) / abs((float)fadeTime));
    return fadeTime > 0 ? x : 1 - x;
}

float FadeOutFactor()
{
    if (fadeOutTime <= 0)
        return 1;
    return 1 - saturate(Since(now, fadeOutStart) / (float)fadeOutTime);
}

float MovingOffset()
{
    if (playPhase == 0)
        return period > 0 ? (float)(Since(now, beginTime) % period) / period : 0;
    if (playPhase == 1 || playPhase == 3)
        return frac(progress);
    return 0;
}

// ---- texture coordinate --------------------------------------------------

bool PagesVertical() { return effect == 3 || effect == 4; }

// The current page along one axis: (start, length) in texture coordinates.
float2 PageWindow(bool vertical)
{
    if (PagesVertical() != vertical)
        return float2(0, 1);
    int page = vertical ? pageSize.y : pageSize.x;
    int content = vertical ? textureSize.y : textureSize.x;
    if (page <= 0 || content <= 0)
        return float2(0, 1);
    return float2(pageOffset, min(1.0, (float)page / content));
}

float Clip(float u, float2 window, int inset0, int inset1, int contentSize)
{
    if (contentSize <= 0 || inset0 < 0 || inset1 < 0 || inset0 + inset1 >= contentSize)
        return u;
    float lead = (float)inset0 / contentSize;
    float cut = (float)(inset0 + inset1) / contentSize;
    if (alignment == 0)
        return window.x + window.y * lead + (u - window.x) * (1 - cut);
    if (alignment == 5 && window.y - cut > 0)
        return window.x + lead + (u - window.x) * (window.y - cut) / window.y;
    return u;
}

// Natural size: the page at its own size, centred in the area. Returns false
// for a pixel outside the page.
bool NaturalSize(float2 quad, inout float2 uv)
{
    int2 page = int2(pageSize.x > 0 ? pageSize.x : textureSize.x, pageSize.y > 0 ? pageSize.y : textureSize.y);
    if (disableStretch != 1 || areaSize.x <= 0 || areaSize.y <= 0 || page.x <= 0 || page.y <= 0)
        return true;
    float2 c = (quad * areaSize - (areaSize - page) * 0.5) / page;
    if (any(c < 0) || any(c >= 1))
        return false;
    float2 windowU = PageWindow(false), windowV = PageWindow(true);
    uv = float2(windowU.x + c.x * windowU.y, windowV.x + c.y * windowV.y);
    return true;
}

float2 ContentCoordinate(float2 uv, float2 quad, out bool visible)
{
    visible = NaturalSize(quad, uv);
    float tau = MovingOffset();
    if (effect == 1) uv.x += tau;
    if (effect == 2) uv.x -= tau;
    if (effect == 3) uv.y += tau;
    if (effect == 4) uv.y -= tau;
    uv.x = Clip(uv.x, PageWindow(false), clip.x, clip.z, textureSize.x);
    uv.y = Clip(uv.y, PageWindow(true), clip.y, clip.w, textureSize.y);
    if (textureMode == 1 || textureMode == 3) uv.x = 1 - uv.x;
    if (textureMode == 2 || textureMode == 3) uv.y = 1 - uv.y;
    return uv;
}

// ---- sampling ------------------------------------------------------------

bool Tiled()
{
    uint w, h, slices;
    views[0].GetDimensions(w, h, slices);
    return slices > 1 && textureSize.x >= (int)w && textureSize.y >= (int)h
        && (textureSize.x > (int)w || textureSize.y > (int)h);
}

// One texel of the whole content, wrapped, looked up in its tile.
float4 ContentTexel(int2 p)
{
    uint w, h, slices;
    views[0].GetDimensions(w, h, slices);
    int2 size = Tiled() ? textureSize : int2(w, h);
    p = (p % size + size) % size;
    int columns = (size.x - 1) / (int)w + 1;
    int slice = min((p.y / (int)h) * columns + p.x / (int)w, (int)slices - 1);
    return views[0].Load(int4(p.x % (int)w, p.y % (int)h, slice, 0));
}

// Linear filter over the whole content, each tap from its own tile, so the
// picture stays continuous across tile edges.
float4 SampleContent(float2 uv)
{
    uint w, h, slices;
    views[0].GetDimensions(w, h, slices);
    if (!Tiled())
        return views[0].Sample(linearWrap, float3(uv, 0));
    float2 p = frac(uv) * textureSize - 0.5;
    int2 i = (int2)floor(p);
    float2 f = p - i;
    float4 top = lerp(ContentTexel(i), ContentTexel(i + int2(1, 0)), f.x);
    float4 bottom = lerp(ContentTexel(i + int2(0, 1)), ContentTexel(i + int2(1, 1)), f.x);
    return lerp(top, bottom, f.y);
}

float3 YuvToRgb(float y, float cb, float cr)
{
    if (limitedRange != 0)
    {
        y = (y - 16.0 / 255) * (255.0 / 219);
        cb = (cb - 128.0 / 255) * (255.0 / 224);
        cr = (cr - 128.0 / 255) * (255.0 / 224);
    }
    else
    {
        cb -= 128.0 / 255;
        cr -= 128.0 / 255;
    }
    return saturate(float3(y + 1.5748 * cr, y - 0.1873 * cb - 0.4681 * cr, y + 1.8556 * cb));
}

// Colour of the content by format code; false for a code the effect does not know.
bool FetchColour(float2 uv, out float4 colour)
{
    colour = float4(0, 0, 0, 0);
    float3 p = float3(uv, 0);
    switch (textureFormat)
    {
    case 1:
        colour = float4(YuvToRgb(views[0].Sample(linearWrap, p).r, views[1].Sample(linearWrap, p).r,
                                 views[2].Sample(linearWrap, p).r), 1);
        return true;
    case 2:
    case 3:
    {
        float2 chroma = views[1].Sample(linearWrap, p).rg;
        colour = float4(YuvToRgb(views[0].Sample(linearWrap, p).r, chroma.x, chroma.y), 1);
        return true;
    }
    case 6:
    case 7:
        colour = float4(SampleContent(uv).rgb, 1);
        return true;
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
        colour = SampleContent(uv);
        return true;
    default:
        return false;
    }
}

// ---- colour and alpha ----------------------------------------------------

float3 Adjust(float3 c)
{
    c *= luminance;
    c = saturate((c - 0.5) * contrast + 0.5);
    if (colorReverse != 0)
        c = 1 - c;
    float l = dot(c, float3(0.2126, 0.7152, 0.0722));
    return saturate(l + (c - l) * saturation);
}

float BorderDistance(float2 quad)
{
    float2 d = min(quad, 1 - quad) * areaSize;
    return min(d.x, d.y);
}

float BorderPosition(float2 quad)
{
    float w = areaSize.x, h = areaSize.y;
    float top = quad.y * h, right = (1 - quad.x) * w, bottom = (1 - quad.y) * h, left = quad.x * w;
    float nearest = min(min(top, right), min(bottom, left));
    if (nearest == top) return quad.x * w;
    if (nearest == right) return w + quad.y * h;
    if (nearest == bottom) return w + h + (1 - quad.x) * w;
    return 2 * w + h + (1 - quad.y) * h;
}

float3 Dazzle(float3 c, float2 quad)
{
    float band = max(2.0, 0.04 * min(areaSize.x, areaSize.y));
    if (dazzle == 0 || BorderDistance(quad) >= band)
        return c;
    float g = 0.5 + 0.5 * sin(2 * Pi * (now % 1000) / 1000.0);
    if (dazzle == 2)
        g = frac((BorderPosition(quad) - 0.2 * now) / 40) < 0.5 ? 1 : 0;
    return c + (1 - c) * g;
}

float FeatherWeight(float2 quad)
{
    float band = feather * min(areaSize.x, areaSize.y) / 2;
    return band > 0 ? saturate(BorderDistance(quad) / band) : 1;
}

float Opacity() { return 1 - saturate(alpha); }

float4 PS(PSInput input) : SV_TARGET
{
    if (renderMode == 2)
        return color;
    if (playPhase == 4)
        discard;
    if (renderMode == 1)
        return float4(color.rgb, color.a * Opacity() * FadeFactor() * FadeOutFactor());

    bool visible;
    float2 uv = ContentCoordinate(input.texcoord, input.quad, visible);
    float4 c;
    if (!visible || !FetchColour(uv, c))
        discard;
    c.rgb = Dazzle(Adjust(c.rgb), input.quad);
    c.a *= Opacity() * FadeFactor() * FadeOutFactor() * FeatherWeight(input.quad);
    return c;
}
