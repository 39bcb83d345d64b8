// Connectors whose ends hold nodes of other slides.
#pragma once

class CM30715View;
// Cuts every connector end attached to an object on another slide.
void DetachOffPageConnectors();
