// Decorated-text engine.
#pragma once

class C3DText {
public:
    // --- set by the application at start-up ("Last" "RoundR1", "RoundR2") ---
    int dial1Radius = 50;   // radius of dial 1 of the on-canvas editor, 40..140
    int dial2Radius = 50;   // radius of dial 2
    // --- end of the application's block ---
};
