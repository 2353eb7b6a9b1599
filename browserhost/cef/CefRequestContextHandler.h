#pragma once

#include "CefBase.h"

// The embedder's say in a request context; every default declines.
class CefRequestContextHandler : public virtual CefBaseRefCounted
{
};
