// The shape parameters a new node of each ellipse-to-cross type gets (the
// type defaults), for the tests and the benchmark that build such nodes
// without the property pane.
#pragma once
#include <vector>

namespace familytest {

struct Param { int index, value; };

// The parameters a new node of each type gets (the type defaults).
inline const std::vector<Param>& TypeDefaults(int type)
{
    static const std::vector<Param> none;
    static const std::vector<std::vector<Param>> table = [] {
        std::vector<std::vector<Param>> t(37);
        t[3] = {{0, 7}};
        t[4] = {{7, 5}};
        t[5] = {{7, 5}, {8, 50}};
        t[6] = {{0, 30}};
        t[19] = {{10, 20}, {11, 20}};
        t[20] = {{2, 50}, {4, 80}};
        t[21] = {{4, 20}};
        t[22] = {{2, 60}, {4, 60}};
        t[23] = {{2, 50}, {4, 100}};
        t[24] = {{0, 30}};
        t[25] = {{5, 50}, {12, 50}};
        t[26] = {{2, 50}};
        t[27] = {{2, 80}, {4, 20}, {5, 40}};
        t[28] = {{0, 40}, {4, 20}, {5, 50}, {12, 50}, {13, -100}, {14, 100}};
        t[29] = {{0, 80}, {4, 20}, {5, 50}, {12, 50}, {13, -100}, {14, 100}};
        t[30] = {{0, 30}, {2, 60}, {4, 20}, {5, 50}, {12, 50}, {13, -100}, {14, 100}};
        t[31] = {{12, 30}};
        t[32] = {{3, 20}};
        t[33] = {{4, 20}, {5, 50}, {7, 20}, {12, 50}};
        return t;
    }();
    return type >= 0 && type < 37 ? table[type] : none;
}

}  // namespace familytest
