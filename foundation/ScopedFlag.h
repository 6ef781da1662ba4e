// TScopedFlag: a flag held at a value for one scope.
#pragma once

// Holds a flag at a value for a scope and gives it back its old value on
// every way out, exceptions included.
class TScopedFlag {
public:
    TScopedFlag(bool &flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~TScopedFlag() { m_flag = m_old; }
    TScopedFlag(const TScopedFlag &) = delete;
    TScopedFlag &operator=(const TScopedFlag &) = delete;

private:
    bool &m_flag;
    const bool m_old;
};
