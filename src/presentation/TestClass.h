#pragma once

namespace Korvane {

// A check of class-wide state in the developer scene: one flag shared by every object.
class TestClass {
public:
    virtual ~TestClass() = default;
    // Sets the shared flag.
    void Test() { flag = true; }
    bool GetFlag() const { return flag; }

    static bool flag;
};

}  // namespace Korvane
