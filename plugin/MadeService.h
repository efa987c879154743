#pragma once

#include <memory>
#include <new>

// Owns a service object made by one of Tessel's factories, which give null
// only when memory runs out.
template <typename Service>
std::unique_ptr<Service> MadeService(Service* service)
{
    if (service == nullptr)
        throw std::bad_alloc();
    return std::unique_ptr<Service>(service);
}
