// Geometry and text helpers engine.
#pragma once

class CMathSub {
public:
};
