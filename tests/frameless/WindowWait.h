#pragma once

class QWidget;

// Maximises a shown window and waits until it covers its screen's work area and is
// still maximised (the platform applies the geometry asynchronously).
bool MaximizeAndWait(QWidget *window);
