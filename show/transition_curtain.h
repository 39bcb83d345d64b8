// The stage curtains keep the curtains they have made: the same size, fold
// count, colour and depth always give the same curtain, so later steps copy
// it instead of drawing it again.
#pragma once

namespace transition_curtain {

// When false every curtain is drawn afresh (the tests compare both ways).
extern bool keepCurtains;
// Drops every kept curtain.
void ForgetCurtains();

}  // namespace transition_curtain
