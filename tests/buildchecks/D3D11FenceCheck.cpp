// Built with exactly what linking lumo_d3d11 gives a user of the device: its
// public headers are reachable, its internals, drawing core and test hooks are not.

#if !__has_include("d3d11.h") || !__has_include("dxgi.h") || !__has_include("d3dcompiler.h") \
    || !__has_include("d3dx11.h")
#error "the device's public headers are not reachable"
#endif

#if __has_include("private/Device.h") || __has_include("Device.h") || __has_include("FormatTable.h")
#error "the device's internals are reachable from outside the device"
#endif

#if __has_include("RasterTypes.h") || __has_include("raster/RasterTypes.h")
#error "the device's drawing core is reachable from outside the device"
#endif

#if __has_include("D3D11TestHooks.h") || __has_include("testhooks/D3D11TestHooks.h")
#error "the test hooks are reachable without lumo_d3d11_testhooks"
#endif
