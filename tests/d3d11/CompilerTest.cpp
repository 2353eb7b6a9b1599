/*
 * Checks the shader compiler functions and the device calls that consume their output. Most tests
 * go through ShaderFromFile(), which reads a cached code file or else compiles the effect and
 * writes the cache; the rest call the compiler directly to see its errors. Paths are relative, so
 * the fixture first moves the process into a folder named after the running test and writes the
 * effect source there. TearDown() moves it back.
 */
#include "TestDevice.h"
#include "TestEnvironment.h"
#include "d3dcompiler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

// VS and PS are the entry names the tests ask for; "Main" is absent, which the failure table
// relies on.
const char kEffect[] = "cbuffer Frame : register(b0) { int width; int height; };\n"
                       "float4 VS(float3 position : POSITION) : SV_POSITION { return float4(position, 1); }\n"
                       "float4 PS(float4 position : SV_POSITION) : SV_TARGET { return float4(0, 0, 0, 1); }\n";

std::wstring Wide(const QString &text)
{
    return text.toStdWString();
}

// Reads up to the terminating zero, as no length is passed. A null blob gives an empty string, so
// a missing message fails the comparison instead of crashing.
QString Message(ID3DBlob *blob)
{
    return blob ? QString::fromUtf8(static_cast<const char *>(blob->GetBufferPointer())) : QString();
}

// The render window's recipe: an existing ".cso" file wins, else compile and write it.
HRESULT ShaderFromFile(const QString &file, const char *entry, const char *profile, ID3DBlob **code)
{
    // The name joins file, profile and entry, as in "Effects/default.fx_ps_5_0_PS.cso". It says
    // nothing about the source text, so an edited effect keeps giving the old code until the cache
    // file is removed.
    const std::wstring cache = Wide(QStringLiteral("%1_%2_%3.cso").arg(file, profile, entry));
    if (SUCCEEDED(D3DReadFileToBlob(cache.c_str(), code)))
        return S_OK;
    ComPtr<ID3DBlob> errors;
    const HRESULT hr = D3DCompileFromFile(Wide(file).c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, entry,
                                          profile, D3DCOMPILE_ENABLE_STRICTNESS, 0, code, errors.ReleaseAndGetAddressOf());
    // A failed cache write is returned as the result even though *code already holds the compiled
    // shader.
    return FAILED(hr) ? hr : D3DWriteBlobToFile(*code, cache.c_str(), TRUE);
}

class Compiler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the first assertion, because TearDown() also runs after a fatal failure in
        // SetUp() and needs a folder to return to.
        previous = QDir::currentPath();
        const QString root = TestEnvironment::TempRoot() + "/compiler-" + ::testing::UnitTest::GetInstance()
                                                                               ->current_test_info()
                                                                               ->name();
        ASSERT_TRUE(QDir().mkpath(root + "/Effects"));
        ASSERT_TRUE(QDir::setCurrent(root));
        // The file is local, so it is flushed and closed when SetUp() ends, before the test body
        // compiles it.
        QFile effect("Effects/default.fx");
        ASSERT_TRUE(effect.open(QIODevice::WriteOnly));
        effect.write(kEffect);
        ASSERT_EQ(d.create(), S_OK);
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString previous;
    TestDevice d;
};

} // namespace

TEST_F(Compiler, CacheFileIsWrittenAndUsedWithoutTheSource)
{
    ComPtr<ID3DBlob> code;
    ASSERT_EQ(ShaderFromFile("Effects/default.fx", "PS", "ps_5_0", code.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(QFile::exists("Effects/default.fx_ps_5_0_PS.cso"));

    // With the source gone a compile could not succeed, so the second call can get its code from
    // the cache file alone.
    ASSERT_TRUE(QFile::remove("Effects/default.fx"));
    ComPtr<ID3DBlob> cached;
    ASSERT_EQ(ShaderFromFile("Effects/default.fx", "PS", "ps_5_0", cached.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(QByteArray(static_cast<const char *>(cached->GetBufferPointer()), int(cached->GetBufferSize())),
              QByteArray(static_cast<const char *>(code->GetBufferPointer()), int(code->GetBufferSize())));
    ComPtr<ID3D11PixelShader> shader;
    EXPECT_EQ(d.device->CreatePixelShader(cached->GetBufferPointer(), cached->GetBufferSize(), nullptr, shader.ReleaseAndGetAddressOf()),
              S_OK);
}

TEST_F(Compiler, ProfilesOfEveryFeatureLevel)
{
    const char *const profiles[] = {"5_1", "5_0", "4_1", "4_0", "4_0_level_9_3", "4_0_level_9_1"};
    // The profile is part of the cache name, so no pass picks up code compiled for another level.
    // With two stages, the six levels make twelve separate compiles.
    for (const char *level : profiles) {
        SCOPED_TRACE(level);
        ComPtr<ID3DBlob> vertex;
        ComPtr<ID3DBlob> pixel;
        EXPECT_EQ(ShaderFromFile("Effects/default.fx", "VS", ("vs_" + std::string(level)).c_str(), vertex.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(ShaderFromFile("Effects/default.fx", "PS", ("ps_" + std::string(level)).c_str(), pixel.ReleaseAndGetAddressOf()),
                  S_OK);
    }
    EXPECT_TRUE(QFile::exists("Effects/default.fx_vs_4_0_level_9_3_VS.cso"));
    EXPECT_TRUE(QFile::exists("Effects/default.fx_ps_4_0_level_9_3_PS.cso"));
}

TEST_F(Compiler, FailuresAndTheirMessages)
{
    struct Case {
        const char *name;
        const char *file;
        const char *entry;
        const char *profile;
        HRESULT want;
        // Text that must occur somewhere in the error message; null means that no error blob may
        // be returned at all.
        const char *message;
    };
    // The third case names an entry that exists but compiles it for the other stage. The last one
    // fails before there is any source to complain about, hence its own error code and no message.
    const Case cases[] = {
        {"unknown profile", "Effects/default.fx", "PS", "fx_4_1", E_FAIL, "fx_4_1"},
        {"missing entry point", "Effects/default.fx", "Main", "ps_5_0", E_FAIL, "Main"},
        {"stage of another profile", "Effects/default.fx", "VS", "ps_5_0", E_FAIL, "default.VS"},
        {"missing file", "Effects/absent.fx", "PS", "ps_5_0", D3D11_ERROR_FILE_NOT_FOUND, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<ID3DBlob> code;
        ComPtr<ID3DBlob> errors;
        EXPECT_EQ(D3DCompileFromFile(Wide(c.file).c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, c.entry,
                                     c.profile, D3DCOMPILE_ENABLE_STRICTNESS, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf()),
                  c.want);
        // A failed compile must leave no code behind, whatever the reason.
        EXPECT_EQ(code.Get(), nullptr);
        if (c.message)
            EXPECT_TRUE(Message(errors.Get()).contains(c.message)) << Message(errors.Get()).toStdString();
        else
            EXPECT_EQ(errors.Get(), nullptr);
    }
}

TEST_F(Compiler, ShadersAcceptOnlyCodeOfTheirStage)
{
    ComPtr<ID3DBlob> vertex;
    ASSERT_EQ(ShaderFromFile("Effects/default.fx", "VS", "vs_5_0", vertex.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ID3D11VertexShader> vs;
    EXPECT_EQ(d.device->CreateVertexShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, vs.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<ID3D11PixelShader> ps;
    // The same bytes that made a vertex shader above are refused here, so the stage is read from
    // the code itself.
    EXPECT_EQ(d.device->CreatePixelShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, ps.ReleaseAndGetAddressOf()),
              E_INVALIDARG);
    // Starts with the four letters that open a real shader container, so a check of those alone
    // would let it through.
    const char garbage[] = "DXBC not really";
    EXPECT_EQ(d.device->CreateVertexShader(garbage, sizeof garbage, nullptr, vs.ReleaseAndGetAddressOf()), E_INVALIDARG);

    // The vertex shader takes just POSITION. The extra TEXCOORD element must not make the layout
    // fail, since a layout may offer more than the shader reads.
    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ComPtr<ID3D11InputLayout> inputLayout;
    EXPECT_EQ(d.device->CreateInputLayout(layout, 2, vertex->GetBufferPointer(), vertex->GetBufferSize(),
                                          inputLayout.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(d.device->CreateInputLayout(layout, 2, garbage, sizeof garbage, inputLayout.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

// Compiles directly instead of through ShaderFromFile(), so that no cache file exists before the
// writes below.
TEST_F(Compiler, UnwritableCacheFails)
{
    ComPtr<ID3DBlob> code;
    ASSERT_EQ(D3DCompileFromFile(L"Effects/default.fx", nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, "PS", "ps_5_0",
                                 0, 0, code.ReleaseAndGetAddressOf(), nullptr),
              S_OK);
    // The folder does not exist, and the write is expected to fail rather than create it.
    EXPECT_TRUE(FAILED(D3DWriteBlobToFile(code.Get(), L"Missing/folder/x.cso", TRUE)));
    // This write has to succeed first: the next one, with overwriting off, fails because the file
    // is now there.
    ASSERT_EQ(D3DWriteBlobToFile(code.Get(), L"Effects/x.cso", TRUE), S_OK);
    EXPECT_TRUE(FAILED(D3DWriteBlobToFile(code.Get(), L"Effects/x.cso", FALSE))) << "no overwrite asked";
}
