/*
 * Creates the main canvas with the controller's zoom and applicationFolder.
 */
#include "BenchController.h"

#include "HD3DMainWindows.h"

Lumo::HD3DMainWindows *BenchController::NewMainCanvas()
{
    return new Lumo::HD3DMainWindows(this, GetZoomValue(), applicationFolder);
}
