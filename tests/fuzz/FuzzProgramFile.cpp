// A program file (".lmp") with its areas.

#include "FuzzSupport.h"

#include <HD3DProgram.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QString path = FuzzSupport::WriteFile(QStringLiteral("input.lmp"), FuzzSupport::Bytes(data, size));
    Lumo::HD3DProgram program;
    // Refusing a malformed file is a valid outcome. Only a program that loads has to survive being
    // saved and loaded into a fresh one.
    if (!program.Load(path))
        return 0;
    Lumo::HD3DProgram reloaded;
    FuzzSupport::ExpectSavedAndReloadedEqual(program, reloaded, "program");
    return 0;
}
