#pragma once

class QString;
class QVariant;
class QWidget;

// The title bar's built-in style sheet: logo, the three window buttons in every
// state (the maximise button by its "MaxState" property) and the dark background.
const QString &DefaultStyleSheet();

// Sets the built-in style sheet on the widget.
void ApplyDefaultStyle(QWidget *widget);

// Sets a dynamic property and re-polishes the widget, so that style sheet selectors
// on that property take effect at once.
void RefreshStyleProperty(QWidget *widget, const char *name, const QVariant &value);

// Registers the library's images (a static library's resources are only linked in
// when something names them).
void InitFramelessResources();
