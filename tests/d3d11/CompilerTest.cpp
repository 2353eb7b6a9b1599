#include "TestRef.h"
#include "TestEnvironment.h"
#include "d3dcompiler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

const char kEffect[] = "cbuffer Frame : register(b0) { int width; int height; };\n"
                       "float4 VS(float3 position : POSITION) : SV_POSITION { return float4(position, 1); }\n"
                       "float4 PS(float4 position : SV_POSITION) : SV_TARGET { return float4(0, 0, 0, 1); }\n";

std::wstring Wide(const QString &text)
{
    return text.toStdWString();
}

QString Message(ID3DBlob *blob)
{
    return blob ? QString::fromUtf8(static_cast<const char *>(blob->GetBufferPointer())) : QString();
}

// The render window's recipe: an existing ".cso" file wins, else compile and write it.
HRESULT ShaderFromFile(const QString &file, const char *entry, const char *profile, ID3DBlob **code)
{
    const std::wstring cache = Wide(QStringLiteral("%1_%2_%3.cso").arg(file, profile, entry));
    if (SUCCEEDED(D3DReadFileToBlob(cache.c_str(), code)))
        return S_OK;
    TestRef<ID3DBlob> errors;
    const HRESULT hr = D3DCompileFromFile(Wide(file).c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, entry,
                                          profile, D3DCOMPILE_ENABLE_STRICTNESS, 0, code, errors.put());
    return FAILED(hr) ? hr : D3DWriteBlobToFile(*code, cache.c_str(), TRUE);
}

class Compiler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        const QString root = TestEnvironment::TempRoot() + "/compiler-" + ::testing::UnitTest::GetInstance()
                                                                               ->current_test_info()
                                                                               ->name();
        ASSERT_TRUE(QDir().mkpath(root + "/Effects"));
        ASSERT_TRUE(QDir::setCurrent(root));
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
    TestRef<ID3DBlob> code;
    ASSERT_EQ(ShaderFromFile("Effects/default.fx", "PS", "ps_5_0", code.put()), S_OK);
    EXPECT_TRUE(QFile::exists("Effects/default.fx_ps_5_0_PS.cso"));

    ASSERT_TRUE(QFile::remove("Effects/default.fx"));
    TestRef<ID3DBlob> cached;
    ASSERT_EQ(ShaderFromFile("Effects/default.fx", "PS", "ps_5_0", cached.put()), S_OK);
    EXPECT_EQ(QByteArray(static_cast<const char *>(cached->GetBufferPointer()), int(cached->GetBufferSize())),
              QByteArray(static_cast<const char *>(code->GetBufferPointer()), int(code->GetBufferSize())));
    TestRef<ID3D11PixelShader> shader;
    EXPECT_EQ(d.device->CreatePixelShader(cached->GetBufferPointer(), cached->GetBufferSize(), nullptr, shader.put()),
              S_OK);
}

TEST_F(Compiler, ProfilesOfEveryFeatureLevel)
{
    const char *const profiles[] = {"5_1", "5_0", "4_1", "4_0", "4_0_level_9_3", "4_0_level_9_1"};
    for (const char *level : profiles) {
        SCOPED_TRACE(level);
        TestRef<ID3DBlob> vertex;
        TestRef<ID3DBlob> pixel;
        EXPECT_EQ(ShaderFromFile("Effects/default.fx", "VS", ("vs_" + std::string(level)).c_str(), vertex.put()),
                  S_OK);
        EXPECT_EQ(ShaderFromFile("Effects/default.fx", "PS", ("ps_" + std::string(level)).c_str(), pixel.put()),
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
        const char *message;
    };
    const Case cases[] = {
        {"unknown profile", "Effects/default.fx", "PS", "fx_4_1", E_FAIL, "fx_4_1"},
        {"missing entry point", "Effects/default.fx", "Main", "ps_5_0", E_FAIL, "Main"},
        {"stage of another profile", "Effects/default.fx", "VS", "ps_5_0", E_FAIL, "default.VS"},
        {"missing file", "Effects/absent.fx", "PS", "ps_5_0", D3D11_ERROR_FILE_NOT_FOUND, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestRef<ID3DBlob> code;
        TestRef<ID3DBlob> errors;
        EXPECT_EQ(D3DCompileFromFile(Wide(c.file).c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, c.entry,
                                     c.profile, D3DCOMPILE_ENABLE_STRICTNESS, 0, code.put(), errors.put()),
                  c.want);
        EXPECT_EQ(code.get(), nullptr);
        if (c.message)
            EXPECT_TRUE(Message(errors.get()).contains(c.message)) << Message(errors.get()).toStdString();
        else
            EXPECT_EQ(errors.get(), nullptr);
    }
}

TEST_F(Compiler, ShadersAcceptOnlyCodeOfTheirStage)
{
    TestRef<ID3DBlob> vertex;
    ASSERT_EQ(ShaderFromFile("Effects/default.fx", "VS", "vs_5_0", vertex.put()), S_OK);
    TestRef<ID3D11VertexShader> vs;
    EXPECT_EQ(d.device->CreateVertexShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, vs.put()),
              S_OK);
    TestRef<ID3D11PixelShader> ps;
    EXPECT_EQ(d.device->CreatePixelShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, ps.put()),
              E_INVALIDARG);
    const char garbage[] = "DXBC not really";
    EXPECT_EQ(d.device->CreateVertexShader(garbage, sizeof garbage, nullptr, vs.put()), E_INVALIDARG);

    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    TestRef<ID3D11InputLayout> inputLayout;
    EXPECT_EQ(d.device->CreateInputLayout(layout, 2, vertex->GetBufferPointer(), vertex->GetBufferSize(),
                                          inputLayout.put()),
              S_OK);
    EXPECT_EQ(d.device->CreateInputLayout(layout, 2, garbage, sizeof garbage, inputLayout.put()), E_INVALIDARG);
}

TEST_F(Compiler, UnwritableCacheFails)
{
    TestRef<ID3DBlob> code;
    ASSERT_EQ(D3DCompileFromFile(L"Effects/default.fx", nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, "PS", "ps_5_0",
                                 0, 0, code.put(), nullptr),
              S_OK);
    EXPECT_TRUE(FAILED(D3DWriteBlobToFile(code.get(), L"Missing/folder/x.cso", TRUE)));
    ASSERT_EQ(D3DWriteBlobToFile(code.get(), L"Effects/x.cso", TRUE), S_OK);
    EXPECT_TRUE(FAILED(D3DWriteBlobToFile(code.get(), L"Effects/x.cso", FALSE))) << "no overwrite asked";
}
