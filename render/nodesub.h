// Node engine.
#pragma once

class CNodeSub {
public:
};
