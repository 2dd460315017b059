// GoogleTest's own place for a platform's additions (gtest-port.h reads it
// first), found before Debian's empty one where the C++ library has no
// std::mutex: MinGW-w64's -win32 flavour in GCC 12. GoogleTest's locks are
// Win32 ones on Windows anyway; only its Notification, which its own
// threading tests use, is written with std::mutex. This one is an event.
#ifndef QUENMAR_GTEST_CUSTOM_PORT_H
#define QUENMAR_GTEST_CUSTOM_PORT_H

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification();
    ~Notification();
    Notification(const Notification &) = delete;
    Notification &operator=(const Notification &) = delete;

    void Notify();
    void WaitForNotification();

private:
    void *m_event;
};

} // namespace testing::internal

#endif
