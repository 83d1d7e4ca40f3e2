#pragma once

#include <QString>
#include <functional>

class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCreaArchivio;
class TfrmApriArchivio;
class TfrmBiglietti;

// One long-lived window, built the first time anyone asks for it, so that start-up pays only
// for the access window. Without a way to build it (as in tests that set the windows they
// need), it holds what it was given, possibly none.
template <class T> class WindowSlot {
public:
    WindowSlot& operator=(T* window)
    {
        m_window = window;
        return *this;
    }
    void setBuilder(std::function<T*()> build) { m_build = std::move(build); }

    T* get() const
    {
        if (!m_window && m_build)
            m_window = m_build();
        return m_window;
    }
    // The window if it has been built, without building it.
    T* built() const { return m_window; }

    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    mutable T* m_window = nullptr;
    std::function<T*()> m_build;
};

// The six windows that live for the whole run, and the program folder every window and
// store works in. Only the start-up wiring (ProgramWindows) holds it; no window knows it.
struct WindowSet {
    QString programFolder; // with its trailing separator

    WindowSlot<TfrmPassword> frmPassword;
    WindowSlot<TfrmAvvio> frmAvvio;
    WindowSlot<TfrmCambiaPassword> frmCambiaPassword;
    WindowSlot<TfrmCreaArchivio> frmCreaArchivio;
    WindowSlot<TfrmApriArchivio> frmApriArchivio;
    WindowSlot<TfrmBiglietti> frmBiglietti;
};
