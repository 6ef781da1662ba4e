// A libgsf object reference that unrefs itself, and libgsf's one-time start.
#pragma once
#include <gsf/gsf-utils.h>

#include <mutex>

namespace excel {

// One GObject reference of libgsf.
template <typename T>
class GsfRef {
public:
    explicit GsfRef(T *object) : m_object(object) {}
    ~GsfRef()
    {
        if (m_object)
            g_object_unref(m_object);
    }
    GsfRef(const GsfRef &) = delete;
    GsfRef &operator=(const GsfRef &) = delete;
    T *get() const { return m_object; }

private:
    T *m_object;
};

// libgsf wants its types registered once before the first compound file.
inline void InitialiseGsf()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });
}

} // namespace excel
