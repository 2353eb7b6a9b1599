#pragma once

// What the clipboard holds when an area's context menu opens; the engine fills
// it and the pastes of the menu follow it.
struct MouseRightMenuHandleState {
    bool sourceInCurrentPlan = false; // what was copied or cut comes from the plan now shown
    bool propertiesCopied = false;    // area properties were copied (command 26)
    bool areaCopied = false;          // an area was cut or cloned (command 19 or 20)
};
