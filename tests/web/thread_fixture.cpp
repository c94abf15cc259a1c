// A module that does create a thread (on a path never taken at run time):
// web.no_threads.sees_them runs the check on its symbol map and expects it to
// fail, so a check that went blind would show.
#include <cstdio>
#include <thread>

int main(int argc, char**) {
    if (argc > 99) {
        std::thread t([] { std::puts("worker"); });
        t.join();
    }
}
