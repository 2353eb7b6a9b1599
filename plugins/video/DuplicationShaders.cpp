/*
 * Holds the two shader programs and their sizes; the header's extern declarations give these
 * constants external linkage, and the sizes are computed here because the header's arrays have no
 * bound.
 */
#include "DuplicationShaders.h"

namespace DuplicationShaders {

// The software device's byte code names the built-in program it stands for.
const unsigned char kVertexShader[] = "LUMO-NATIVE-SHADER 1\n"
                                      "program quad.VS\n"
                                      "profile vs_4_0_level_9_1\n"
                                      "source-sha1 9c89fda5cfec558896b5eed3bab3aa1c6d016418\n";
// Leaves out the zero byte that ends the string literal.
const std::size_t kVertexShaderSize = sizeof(kVertexShader) - 1;

const unsigned char kPixelShader[] = "LUMO-NATIVE-SHADER 1\n"
                                     "program quad.PS\n"
                                     "profile ps_4_0_level_9_1\n"
                                     "source-sha1 71dbe1406729beb5156c096e3219f6a4966f8ccb\n";
const std::size_t kPixelShaderSize = sizeof(kPixelShader) - 1;

} // namespace DuplicationShaders
