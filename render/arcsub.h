// Connector engine.
#pragma once

class CArcSub {
public:
};
