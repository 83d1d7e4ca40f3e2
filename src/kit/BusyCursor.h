#pragma once

// The wait cursor for as long as an object of this kind lives: set when it is made, restored
// when it goes out of scope, so an early return or an exception cannot leave the program
// showing the wait cursor. release() restores it earlier, once; the end of the scope then
// restores nothing more.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void release();

private:
    bool m_on = true;
};
