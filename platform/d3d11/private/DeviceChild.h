#pragma once

#include "ComObject.h"
#include "Device.h"

namespace D3D11Soft {

// Base of every object a device makes: counts references and answers GetDevice.
template<typename Derived, typename... Interfaces>
class DeviceChild : public ComObject<Derived, Interfaces...>
{
public:
    void GetDevice(ID3D11Device **out) override
    {
        if (!out)
            return;
        device_->AddRef();
        *out = device_.get();
    }
    Device *device() const { return device_.get(); }

protected:
    explicit DeviceChild(Device *device) : device_(device) {}

private:
    DeviceRef device_;
};

} // namespace D3D11Soft
