// Decorated-text engine.
#pragma once

class C3DText {
public:
};
